#include "text/text_encoding.h"

#include <gtest/gtest.h>

namespace vanto {
namespace {

struct ShownCase {
  char32_t character;
  bool asByte;
  bool inUtf8;
};

TEST(TextEncoding, OneColumnCharactersAreShownAsThemselvesInUtf8Only) {
  const ShownCase cases[] = {
      {U'a', true, true},        {U' ', true, true},
      {U'~', true, true},        {U'\x1f', false, false},
      {U'\x7f', false, false},   {U'\u0085', false, false},
      {U'\u00e9', false, true},  {U'\u00a0', false, true},
      {U'\u00ff', false, true},  {U'\u03a9', false, true},
      {U'\u0416', false, true},  {U'\u0491', false, true},
      {U'\u20ac', false, true},  {U'\u2014', false, true},
      {U'\u2192', false, true},  {U'\u2500', false, true},
      {U'\u1ebf', false, true},  {U'\u00ad', false, false},
      {U'\u0301', false, false}, {U'\u0483', false, false},
      {U'\u0378', false, false}, {U'\u200b', false, false},
      {U'\u202e', false, false}, {U'\u3000', false, false},
      {U'\u4e2d', false, false}, {U'\uac00', false, false},
      {U'\uff21', false, false}, {U'\U0001F600', false, false},
      {U'\ufffd', false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.character));
    EXPECT_EQ(isShownAsItself(c.character, TextEncoding::Bytes), c.asByte);
    EXPECT_EQ(isShownAsItself(c.character, TextEncoding::Utf8), c.inUtf8);
  }
}

TEST(TextEncoding, CharactersAreBytesOrUtf8WithBadBytesShownAlone) {
  EXPECT_EQ(charactersOf("caf\xc3\xa9", TextEncoding::Bytes), U"caf\u00c3\u00a9");
  EXPECT_EQ(charactersOf("caf\xc3\xa9", TextEncoding::Utf8), U"caf\u00e9");
  EXPECT_EQ(charactersOf("a\xc3(\xff", TextEncoding::Utf8), U"a?(?");
  EXPECT_EQ(characterCount("caf\xc3\xa9", TextEncoding::Utf8), 4u);
  EXPECT_EQ(characterCount("caf\xc3\xa9", TextEncoding::Bytes), 5u);
  EXPECT_EQ(bytesOf(U"\u00c3\u00a9", TextEncoding::Bytes), "\xc3\xa9");
  EXPECT_EQ(bytesOf(U"\u00e9\u20ac", TextEncoding::Utf8), "\xc3\xa9\xe2\x82\xac");
}

struct CutCase {
  const char* name;
  std::string_view text;
  std::size_t limit;
  TextEncoding encoding;
  std::size_t length;
};

TEST(TextEncoding, ACutNeverEndsInsideACharacter) {
  const CutCase cases[] = {
      {"short text whole", "ab\xc3\xa9", 60, TextEncoding::Utf8, 4},
      {"ascii at the limit", "abcdef", 4, TextEncoding::Utf8, 4},
      {"character crossing the limit left out", "abc\xc3\xa9", 4, TextEncoding::Utf8, 3},
      {"character ending at the limit kept", "ab\xc3\xa9z", 4, TextEncoding::Utf8, 4},
      {"three-byte character left out", "ab\xe2\x82\xac", 4, TextEncoding::Utf8, 2},
      {"bad bytes count one each", "ab\xff\xff\xff", 4, TextEncoding::Utf8, 4},
      {"bytes cut anywhere", "abc\xc3\xa9", 4, TextEncoding::Bytes, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wholeCharactersWithin(c.text, c.limit, c.encoding), c.length);
  }
}

}  // namespace
}  // namespace vanto
