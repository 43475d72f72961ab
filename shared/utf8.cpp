#include "utf8.h"

namespace vanto {

namespace {
constexpr char32_t kLastOneByte = 0x7F;
constexpr char32_t kLastTwoBytes = 0x7FF;
constexpr char32_t kLastThreeBytes = 0xFFFF;
constexpr char32_t kSixBits = 0x3F;
constexpr char32_t kContinuation = 0x80;
constexpr char32_t kTwoByteLead = 0xC0;
constexpr char32_t kThreeByteLead = 0xE0;
constexpr char32_t kFourByteLead = 0xF0;

char byteOf(char32_t value) {
  return static_cast<char>(static_cast<unsigned char>(value));
}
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

}  // namespace vanto
