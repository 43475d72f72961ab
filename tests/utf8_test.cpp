#include "text/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace
}  // namespace vanto
