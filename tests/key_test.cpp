#include "console/key.h"

#include <gtest/gtest.h>

namespace vanto {
namespace {

TEST(Key, ACharacterIsNamedByItselfInUtf8AndAnUnnamedScanCodeByItsNumber) {
  EXPECT_EQ(keyName(Key::of('a')), "a");
  EXPECT_EQ(keyName(Key::of(U'\u00e9')), "\xc3\xa9");
  EXPECT_EQ(keyName(Key::of(U'\U0001F600')), "\xf0\x9f\x98\x80");
  EXPECT_EQ(keyName(Key::scan(99)), "Scan99");
}

TEST(Key, ACommandLetterIsTypedInEitherCaseAndByNothingElse) {
  struct Case {
    Key key;
    bool types;
  };
  const Case cases[] = {
      {Key::of('m'), true},        {Key::of('M'), true},
      {Key::of('n'), false},       {altLetter('m').value(), false},
      {Key::of(U'\u039c'), false},  // Greek capital Mu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(keyName(c.key));
    EXPECT_EQ(typesLetter(c.key, 'M'), c.types);
    EXPECT_EQ(typesLetter(c.key, 'm'), c.types);
  }
}

TEST(Key, NamesReadAndWriteThroughOneTable) {
  for (std::string_view name : {"Enter", "Left", "Ctrl+Right", "F1", "F10", "F12", "Alt+q", "Alt+m",
                                "Delete", "Insert", "Ctrl+End", "Ctrl+Home"}) {
    SCOPED_TRACE(name);
    auto key = keyFromName(name);
    ASSERT_TRUE(key);
    EXPECT_EQ(keyName(*key), name);
  }
  EXPECT_EQ(altLetter('q'), Key::scan(16));
  EXPECT_EQ(altLetter('M'), Key::scan(50));
  EXPECT_FALSE(altLetter('1'));
  EXPECT_FALSE(keyFromName("Hyper+x"));
}

TEST(Key, ScriptsMixCharactersAndNamedKeys) {
  auto keys = parseKeys("ab{Left}{{}{Enter}");
  ASSERT_TRUE(keys);
  EXPECT_EQ(*keys, (std::vector<Key>{Key::of('a'), Key::of('b'), keys::kLeft, Key::of('{'),
                                     keys::kEnter}));
  EXPECT_FALSE(parseKeys("{Nope}"));
  EXPECT_FALSE(parseKeys("{Left"));
}

TEST(Key, FunctionKeysAreF1ToF12Only) {
  EXPECT_TRUE(isFunctionKey(keys::kF1));
  EXPECT_TRUE(isFunctionKey(keys::kF10));
  EXPECT_TRUE(isFunctionKey(keys::kF11));
  EXPECT_TRUE(isFunctionKey(keys::kF12));
  EXPECT_FALSE(isFunctionKey(keys::kHome));
  EXPECT_FALSE(isFunctionKey(Key::of(';')));  // the character of F1's scan code
}

}  // namespace
}  // namespace vanto
