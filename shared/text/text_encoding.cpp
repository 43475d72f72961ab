#include "text/text_encoding.h"

#include <algorithm>
#include <array>

#include "text/utf8.h"

namespace vanto {

namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kLastPrintable = 0x7E;

struct Range {
  char32_t first;
  char32_t last;
};

// One column in every terminal and font the kit expects, and printable. The gaps are the soft
// hyphen (no width in some terminals), the combining marks of 0300-036F and 0483-0489, unassigned
// Greek code points, and the invisible and direction marks of the punctuation block.
constexpr std::array kSingleColumnRanges{
    Range{0x00A0, 0x00AC}, Range{0x00AE, 0x02FF},  // Latin-1, Latin Extended, IPA, modifiers
    Range{0x0370, 0x0377}, Range{0x037A, 0x037F},  // Greek
    Range{0x0384, 0x038A}, Range{0x038C, 0x038C}, Range{0x038E, 0x03A1},
    Range{0x03A3, 0x0482}, Range{0x048A, 0x052F},  // Greek, Cyrillic and its supplement
    Range{0x1E00, 0x1EFF},                         // Latin Extended Additional
    Range{0x2010, 0x2027}, Range{0x2030, 0x205E},  // dashes, quotes, bullets, primes
    Range{0x20A0, 0x20BF},                         // currency: euro, pound, rouble, ...
    Range{0x2100, 0x218B},                         // letterlike symbols, number forms
    Range{0x2190, 0x22FF},                         // arrows, mathematical operators
    Range{0x2500, 0x259F},                         // box drawing, block elements
};

}  // namespace

bool isShownAsItself(char32_t character, TextEncoding encoding) {
  if (character >= kFirstPrintable && character <= kLastPrintable) return true;
  if (encoding == TextEncoding::Bytes) return false;
  auto after = std::upper_bound(kSingleColumnRanges.begin(), kSingleColumnRanges.end(), character,
                                [](char32_t c, const Range& range) { return c < range.first; });
  return after != kSingleColumnRanges.begin() && character <= std::prev(after)->last;
}

std::u32string charactersOf(std::string_view text, TextEncoding encoding) {
  std::u32string characters;
  characters.reserve(text.size());
  while (!text.empty()) {
    if (encoding == TextEncoding::Bytes) {
      characters += static_cast<unsigned char>(text.front());
      text.remove_prefix(1);
    } else if (auto decoded = decodeUtf8(text)) {
      characters += decoded->character;
      text.remove_prefix(decoded->length);
    } else {
      characters += kUnshownCharacter;
      text.remove_prefix(1);
    }
  }
  return characters;
}

std::size_t characterCount(std::string_view text, TextEncoding encoding) {
  return charactersOf(text, encoding).size();
}

std::string bytesOf(std::u32string_view characters, TextEncoding encoding) {
  std::string text;
  text.reserve(characters.size());
  for (char32_t c : characters) {
    if (encoding == TextEncoding::Bytes) {
      text += static_cast<char>(static_cast<unsigned char>(c));
    } else {
      appendUtf8(text, c);
    }
  }
  return text;
}

std::size_t wholeCharactersWithin(std::string_view text, std::size_t limit, TextEncoding encoding) {
  if (encoding == TextEncoding::Bytes || text.size() <= limit) return std::min(text.size(), limit);
  std::size_t length = 0;
  while (length < limit) {
    auto decoded = decodeUtf8(text.substr(length));
    std::size_t next = length + (decoded ? decoded->length : 1);
    if (next > limit) break;
    length = next;
  }
  return length;
}

}  // namespace vanto
