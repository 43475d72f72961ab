#include "markdown_text.h"

namespace vanto {

namespace {

// Characters that Markdown would take for formatting anywhere in a line, and those that start a
// list item at its beginning (as "- " or "+ " does, or a number with "." or ")").
constexpr std::string_view kMarkdownSpecials = "\\`*_[]<>#|!~";
constexpr std::string_view kListBullets = "-+";
constexpr std::string_view kListNumberEnds = ".)";
constexpr std::string_view kDigits = "0123456789";

}  // namespace

std::string escaped(std::string_view text) {
  std::size_t numberEnd = text.find_first_not_of(kDigits);
  bool startsWithNumber = numberEnd != 0 && numberEnd != std::string_view::npos &&
                          kListNumberEnds.find(text[numberEnd]) != std::string_view::npos;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool listMark = (i == 0 && kListBullets.find(c) != std::string_view::npos) ||
                    (startsWithNumber && i == numberEnd);
    if (listMark || kMarkdownSpecials.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace vanto
