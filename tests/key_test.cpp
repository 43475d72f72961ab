#include "console/key.h"

#include <gtest/gtest.h>

namespace vanto {
namespace {

TEST(Key, TextIsTheCharacterOrNulAndScanCode) {
  EXPECT_EQ(Key::of('a').text(), "a");
  EXPECT_EQ(Key::of(U'\u00e9').text(), "\xc3\xa9");
  EXPECT_EQ(Key::of(U'\u20ac').text(), "\xe2\x82\xac");
  EXPECT_EQ(Key::of(U'\U0001F600').text(), "\xf0\x9f\x98\x80");
  EXPECT_EQ(keys::kLeft.text(), std::string("\0K", 2));
  EXPECT_EQ(keys::kF12.text(), std::string("\0\x86", 2));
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
