#include "files/problem_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>

#include "files/file_descriptor.h"
#include "files/file_replacement.h"
#include "files/regular_file.h"
#include "text/failure.h"

namespace vanto {

namespace {

constexpr char kQuote = '"';
constexpr char kInnerQuote = '\'';
constexpr char kComma = ',';
constexpr char kBlank = ' ';
constexpr std::string_view kLineEnd = "\r\n";
// Either byte ends the first line when reading, so a file saved with LF alone reads the same.
constexpr std::string_view kLineBreaks = "\r\n";
// Only the first line matters; a definition typed at the keyboard is a few hundred bytes at most,
// so anything past this cap is never looked at, however large the file.
constexpr std::size_t kReadLimit = 64 * 1024;

struct FirstLine {
  std::string text;  // up to the first line end, at most kReadLimit bytes
  bool endOfFile;    // whether the file ended before a line end
};

// Nothing when `def` is missing and the caller may do without it.
std::optional<FirstLine> readFirstLine(bool mayBeMissing) {
  OpenedFile opened = openRegularFile(std::string(kProblemFileName), O_RDONLY);
  if (!opened.file.isOpen()) {
    if (opened.error == ENOENT && mayBeMissing) return std::nullopt;
    throw Failure(errorFromErrno(opened.error), std::string(kProblemFileName));
  }
  FirstLine line{readUpTo(opened.file, kReadLimit, kProblemFileName), false};
  line.endOfFile = line.text.size() < kReadLimit;
  if (std::size_t end = line.text.find_first_of(kLineBreaks); end != std::string::npos) {
    line.text.resize(end);
    line.endOfFile = false;
  }
  return line;
}

// Nothing when only blanks stand up to the end of the file: there is no item to read. An empty
// first line is an empty item.
std::optional<std::string> itemOf(const FirstLine& line) {
  std::string_view rest = line.text;
  std::size_t start = rest.find_first_not_of(kBlank);
  if (start == std::string_view::npos) {
    if (line.endOfFile) return std::nullopt;
    return std::string{};
  }
  rest.remove_prefix(start);
  if (rest.front() == kQuote) {
    rest.remove_prefix(1);
    return std::string(rest.substr(0, rest.find(kQuote)));
  }
  return std::string(rest.substr(0, rest.find(kComma)));
}

}  // namespace

std::string definitionAsWritten(std::string_view definition) {
  std::string written(definition);
  std::replace(written.begin(), written.end(), kQuote, kInnerQuote);
  return written;
}

void writeProblemFile(std::string_view definition) {
  std::string content;
  content.reserve(definition.size() + kLineEnd.size() + 2);
  content += kQuote;
  content += definitionAsWritten(definition);
  content += kQuote;
  content += kLineEnd;

  replaceFile(std::string(kProblemFileName), content);
}

std::string readProblemFile() {
  std::optional<std::string> item = itemOf(*readFirstLine(false));
  if (!item) throw Failure(ErrorCode::InputPastEndOfFile, std::string(kProblemFileName));
  return *item;
}

std::optional<std::string> readProblemFileIfAny() {
  std::optional<FirstLine> line = readFirstLine(true);
  if (!line) return std::nullopt;
  return itemOf(*line);
}

}  // namespace vanto
