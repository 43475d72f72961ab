#include "session_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vanto {

namespace {

constexpr std::size_t kReadChunk = 8192;
constexpr mode_t kFolderMode = 0755;

[[noreturn]] void failWith(TextScreen& screen, int error) {
  screen.fatalError(errorFromErrno(error));
}

}  // namespace

std::optional<std::string> readOptionalFile(TextScreen& screen, const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    failWith(screen, errno);
  }
  std::string bytes;
  char chunk[kReadChunk];
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error = errno;
      ::close(fd);
      failWith(screen, error);
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

bool makeFolder(TextScreen& screen, const std::filesystem::path& path) {
  if (::mkdir(path.c_str(), kFolderMode) == 0) return true;
  if (errno == EEXIST) return false;
  failWith(screen, errno);
}

std::vector<std::string> subfolderNames(TextScreen& screen, const std::filesystem::path& path) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(path, error);
  if (error == std::errc::no_such_file_or_directory) return names;
  if (error) failWith(screen, error.value());
  // Stepped with an error code (which ends the walk on failure): a range loop would throw instead.
  for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::error_code ignored;
    if (entries->is_directory(ignored)) names.push_back(entries->path().filename().string());
  }
  if (error) failWith(screen, error.value());
  return names;
}

}  // namespace vanto
