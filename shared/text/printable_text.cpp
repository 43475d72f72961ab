#include "text/printable_text.h"

#include <algorithm>

namespace vanto {

std::string printableText(std::string_view bytes, TextEncoding encoding) {
  std::u32string characters = charactersOf(bytes, encoding);
  for (char32_t& c : characters) c = shownAs(c, encoding);
  return bytesOf(characters, encoding);
}

std::string inColumns(std::string_view text, std::size_t columns, TextEncoding encoding) {
  std::u32string characters = charactersOf(text, encoding);
  characters.resize(columns, U' ');
  return bytesOf(characters, encoding);
}

std::string_view withoutTrailingBlanks(std::string_view text) {
  auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string_view takeLine(std::string_view& rest) {
  std::size_t end = std::min(rest.find('\n'), rest.size());
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(std::min(end + 1, rest.size()));
  return line;
}

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace vanto
