#include "text_wrapping.h"

#include "text/cut_to_fit.h"

namespace vanto {

namespace {

// After a whole word the mark stands apart, so that the word does not read as cut.
constexpr std::string_view kCutAfterWord = " ...";

}  // namespace

std::vector<std::string> wrapped(std::string_view bytes, std::size_t width, std::size_t rows,
                                 TextEncoding encoding) {
  const std::u32string characters = charactersOf(bytes, encoding);
  const std::u32string cutShort = charactersOf(kCutShort, encoding);
  const std::u32string cutAfterWord = charactersOf(kCutAfterWord, encoding);
  auto withoutBlanksAtEnd = [](std::u32string_view line) {
    auto end = line.find_last_not_of(U' ');
    return end == std::u32string_view::npos ? std::u32string_view{} : line.substr(0, end + 1);
  };
  std::u32string_view text = characters;
  std::vector<std::u32string> lines;
  auto skipBlanks = [&] {
    while (!text.empty() && text.front() == U' ') text.remove_prefix(1);
  };
  auto inBytes = [&lines, encoding] {
    std::vector<std::string> result;
    for (const std::u32string& line : lines) result.push_back(bytesOf(line, encoding));
    return result;
  };
  skipBlanks();
  while (!text.empty() && lines.size() < rows) {
    std::size_t length = text.size();
    if (length > width) {
      std::size_t blank = text.rfind(U' ', width);
      if (blank == std::u32string_view::npos || blank == 0) break;
      length = blank;
    }
    lines.emplace_back(withoutBlanksAtEnd(text.substr(0, length)));
    text.remove_prefix(length);
    skipBlanks();
  }
  if (text.empty()) return inBytes();
  // Cut: the words that still fit beside the mark stay on the last line.
  if (lines.size() == rows) {
    std::u32string& last = lines.back();
    while (last.size() + cutAfterWord.size() > width) {
      std::size_t blank = last.rfind(U' ');
      if (blank == std::u32string::npos) {
        last.resize(width - cutShort.size());
        last += cutShort;
        return inBytes();
      }
      last = std::u32string(withoutBlanksAtEnd(std::u32string_view(last).substr(0, blank)));
    }
    last += cutAfterWord;
  } else {
    // A word longer than a row: cut where the row ends.
    lines.push_back(cutToFit(text, width));
  }
  return inBytes();
}

}  // namespace vanto
