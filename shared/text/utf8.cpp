#include "text/utf8.h"

namespace vanto {

namespace {
constexpr char32_t kLastOneByte = 0x7F;
constexpr char32_t kLastTwoBytes = 0x7FF;
constexpr char32_t kLastThreeBytes = 0xFFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kSixBits = 0x3F;
constexpr char32_t kContinuation = 0x80;
constexpr char32_t kContinuationMask = 0xC0;
constexpr char32_t kTwoByteLead = 0xC0;
constexpr char32_t kThreeByteLead = 0xE0;
constexpr char32_t kFourByteLead = 0xF0;
constexpr char32_t kPastLeads = 0xF8;

char byteOf(char32_t value) {
  return static_cast<char>(static_cast<unsigned char>(value));
}

// The smallest character each length may carry: anything below is an overlong form.
constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
// The bits of the lead byte that belong to the character, by length.
constexpr char32_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
}  // namespace

void appendUtf8(std::string& text, char32_t character) {
  if (character <= kLastOneByte) {
    text += byteOf(character);
    return;
  }
  if (character <= kLastTwoBytes) {
    text += byteOf(kTwoByteLead | (character >> 6));
  } else if (character <= kLastThreeBytes) {
    text += byteOf(kThreeByteLead | (character >> 12));
    text += byteOf(kContinuation | ((character >> 6) & kSixBits));
  } else {
    text += byteOf(kFourByteLead | (character >> 18));
    text += byteOf(kContinuation | ((character >> 12) & kSixBits));
    text += byteOf(kContinuation | ((character >> 6) & kSixBits));
  }
  text += byteOf(kContinuation | (character & kSixBits));
}

std::size_t utf8Length(unsigned char lead) {
  if (lead <= kLastOneByte) return 1;
  if (lead < kTwoByteLead) return 0;
  if (lead < kThreeByteLead) return 2;
  if (lead < kFourByteLead) return 3;
  if (lead < kPastLeads) return 4;
  return 0;
}

std::optional<Utf8Character> decodeUtf8(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  std::size_t length = utf8Length(static_cast<unsigned char>(bytes.front()));
  if (length == 0 || length > bytes.size()) return std::nullopt;
  char32_t character = static_cast<unsigned char>(bytes.front()) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) {
    char32_t byte = static_cast<unsigned char>(bytes[i]);
    if ((byte & kContinuationMask) != kContinuation) return std::nullopt;
    character = (character << 6) | (byte & kSixBits);
  }
  if (character < kSmallestOfLength[length] || character > kLastCodePoint ||
      (character >= kFirstSurrogate && character <= kLastSurrogate)) {
    return std::nullopt;
  }
  return Utf8Character{character, length};
}

}  // namespace vanto
