#include "text_encoding.h"

#include <gtest/gtest.h>

#include <optional>

#include "utf8.h"

namespace vanto {
namespace {

struct DecodeCase {
  const char* name;
  std::string_view bytes;
  std::optional<Utf8Character> expected;
};

TEST(Utf8, DecodesWholeWellFormedCharactersOnly) {
  const DecodeCase cases[] = {
      {"ascii", "a", Utf8Character{U'a', 1}},
      {"two bytes", "\xc3\xa9z", Utf8Character{U'\u00e9', 2}},
      {"three bytes", "\xe2\x82\xac", Utf8Character{U'\u20ac', 3}},
      {"four bytes", "\xf0\x9f\x98\x80", Utf8Character{U'\U0001F600', 4}},
      {"empty", "", std::nullopt},
      {"stray continuation", "\x80", std::nullopt},
      {"cut short", "\xe2\x82", std::nullopt},
      {"ascii where a continuation belongs", "\xc3(", std::nullopt},
      {"overlong slash", "\xc0\xaf", std::nullopt},
      {"overlong three bytes", "\xe0\x80\xaf", std::nullopt},
      {"surrogate", "\xed\xa0\x80", std::nullopt},
      {"past the last code point", "\xf4\x90\x80\x80", std::nullopt},
      {"no lead byte", "\xff", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto decoded = decodeUtf8(c.bytes);
    ASSERT_EQ(decoded.has_value(), c.expected.has_value());
    if (!decoded) continue;
    EXPECT_EQ(decoded->character, c.expected->character);
    EXPECT_EQ(decoded->length, c.expected->length);
  }
}

TEST(Utf8, EncodingRoundTripsAtEveryLengthBoundary) {
  for (char32_t c :
       {U'\x7f', U'\x80', U'\u07ff', U'\u0800', U'\uffff', U'\U00010000', U'\U0010FFFF'}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    std::string bytes;
    appendUtf8(bytes, c);
    auto decoded = decodeUtf8(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->character, c);
    EXPECT_EQ(decoded->length, bytes.size());
    EXPECT_EQ(utf8Length(static_cast<unsigned char>(bytes.front())), bytes.size());
  }
}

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
