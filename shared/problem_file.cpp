#include "problem_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>

#include "signal_deferral.h"

namespace vanto {

namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr char kBlank = ' ';
constexpr std::string_view kLineEnd = "\r\n";
// Either byte ends the first line when reading, so a file saved with LF alone reads the same.
constexpr std::string_view kLineBreaks = "\r\n";
// The temporary sits beside `def` so that the rename stays within one file system.
constexpr const char* kTemporaryPattern = ".def.XXXXXX";
// Only the first line matters; a definition typed at the keyboard is a few hundred bytes at most,
// so anything past this cap is never looked at, however large the file.
constexpr std::size_t kReadLimit = 64 * 1024;
constexpr mode_t kCreateMode = 0666;

// The errno of a failed write or sync. A write that moves nothing but reports no error has
// still not written the file in full.
ErrorCode writeFailure(int error) {
  return error == 0 ? ErrorCode::DiskFull : errorFromErrno(error);
}

constexpr int kWrittenInFull = -1;

// Writes all of bytes, or gives the errno that stopped it (0 for a write that stalled).
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return 0;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return kWrittenInFull;
}

// The file is created 0600 by mkstemp; `def` gets what a plain create would give it.
void applyUsualMode(int fd) {
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, kCreateMode & ~mask);
}

}  // namespace

void writeProblemFile(TextScreen& screen, std::string_view definition) {
  std::string content;
  content.reserve(definition.size() + kLineEnd.size() + 2);
  content += kQuote;
  content += definition;
  content += kQuote;
  content += kLineEnd;

  // A signal between the temporary's creation and its rename would leave it behind.
  SignalDeferral deferral;
  std::string temporary = kTemporaryPattern;
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    // Creating fails with ENOENT only when the folder itself is gone.
    int error = errno;
    deferral.release();
    screen.fatalError(error == ENOENT ? ErrorCode::PathNotFound : errorFromErrno(error));
  }
  auto fail = [&](ErrorCode code, bool open) {
    if (open) ::close(fd);
    ::unlink(temporary.c_str());
    deferral.release();
    screen.fatalError(code);
  };

  applyUsualMode(fd);
  if (int error = writeAll(fd, content); error != kWrittenInFull) fail(writeFailure(error), true);
  if (::fsync(fd) != 0) fail(writeFailure(errno), true);
  if (::close(fd) != 0) fail(writeFailure(errno), false);
  if (::rename(temporary.c_str(), std::string(kProblemFileName).c_str()) != 0) {
    fail(errorFromErrno(errno), false);
  }
}

std::string readProblemFile(TextScreen& screen) {
  int fd = ::open(std::string(kProblemFileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) screen.fatalError(errorFromErrno(errno));

  std::string text;
  char buffer[4096];
  bool reachedEnd = false;
  while (text.size() < kReadLimit && text.find_first_of(kLineBreaks) == std::string::npos) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      // A folder named `def` opens but cannot be read: EISDIR.
      screen.fatalError(errorFromErrno(error));
    }
    if (got == 0) {
      reachedEnd = true;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);

  std::string_view line = text;
  std::size_t lineBreak = line.find_first_of(kLineBreaks);
  line = line.substr(0, std::min(lineBreak, kReadLimit));
  std::size_t start = line.find_first_not_of(kBlank);
  // Nothing but blanks up to the end of the file leaves no item to read; an empty first line is
  // an empty item.
  if (start == std::string_view::npos) {
    if (reachedEnd) screen.fatalError(ErrorCode::InputPastEndOfFile);
    return {};
  }
  line.remove_prefix(start);
  if (line.front() == kQuote) {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find(kQuote)));
  }
  return std::string(line.substr(0, line.find(kComma)));
}

std::optional<std::string> readProblemFileIfAny(TextScreen& screen) {
  int fd = ::open(std::string(kProblemFileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    screen.fatalError(errorFromErrno(errno));
  }
  // readProblemFile stops on a file of blanks alone; any other byte within its read limit gives
  // it an item (possibly empty) to read, so it is left to read the item the one way it does.
  bool holdsItem = false;
  std::size_t seen = 0;
  char buffer[4096];
  while (!holdsItem && seen < kReadLimit) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      screen.fatalError(errorFromErrno(error));
    }
    if (got == 0) break;
    auto count = static_cast<std::size_t>(got);
    holdsItem = std::string_view(buffer, count).find_first_not_of(kBlank) != std::string_view::npos;
    seen += count;
  }
  ::close(fd);
  if (!holdsItem && seen < kReadLimit) return std::nullopt;
  return readProblemFile(screen);
}

}  // namespace vanto
