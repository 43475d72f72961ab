#include "problem_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>

#include "file_replacement.h"

namespace vanto {

namespace {

constexpr char kQuote = '"';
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
std::optional<FirstLine> readFirstLine(TextScreen& screen, bool mayBeMissing) {
  int fd = ::open(std::string(kProblemFileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT && mayBeMissing) return std::nullopt;
    screen.fatalError(errorFromErrno(errno));
  }
  FirstLine line{{}, false};
  char buffer[4096];
  while (line.text.size() < kReadLimit &&
         line.text.find_first_of(kLineBreaks) == std::string::npos) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      // A folder named `def` opens but cannot be read: EISDIR.
      screen.fatalError(errorFromErrno(error));
    }
    if (got == 0) {
      line.endOfFile = true;
      break;
    }
    line.text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  line.text.resize(std::min({line.text.find_first_of(kLineBreaks), line.text.size(), kReadLimit}));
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

void writeProblemFile(TextScreen& screen, std::string_view definition) {
  std::string content;
  content.reserve(definition.size() + kLineEnd.size() + 2);
  content += kQuote;
  content += definition;
  content += kQuote;
  content += kLineEnd;

  replaceFile(screen, std::string(kProblemFileName), content);
}

std::string readProblemFile(TextScreen& screen) {
  std::optional<std::string> item = itemOf(*readFirstLine(screen, false));
  if (!item) screen.fatalError(ErrorCode::InputPastEndOfFile);
  return *item;
}

std::optional<std::string> readProblemFileIfAny(TextScreen& screen) {
  std::optional<FirstLine> line = readFirstLine(screen, true);
  if (!line) return std::nullopt;
  return itemOf(*line);
}

}  // namespace vanto
