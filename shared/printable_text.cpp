#include "printable_text.h"

namespace vanto {

namespace {
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;
}  // namespace

std::string printableText(std::string_view bytes) {
  std::string text(bytes);
  for (char& c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < kFirstPrintable || byte > kLastPrintable) c = kUnprintableShownAs;
  }
  return text;
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace vanto
