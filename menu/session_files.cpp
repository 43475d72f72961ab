#include "session_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "signal_deferral.h"

namespace vanto {

namespace {

constexpr std::string_view kTemporarySuffix = ".new";
constexpr std::size_t kReadChunk = 8192;
constexpr mode_t kFileMode = 0644;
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

void replaceFile(TextScreen& screen, const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temporary = path;
  temporary += kTemporarySuffix;
  // A signal between the temporary's creation and its rename would leave it behind.
  SignalDeferral deferral;
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
  if (fd < 0) {
    int error = errno;
    deferral.release();
    failWith(screen, error);
  }
  // A failure leaves the old file in place; the half-written temporary one goes.
  auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    deferral.release();
    failWith(screen, error);
  };
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) abandon(errno);
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  if (::fsync(fd) != 0 && errno != EINVAL) abandon(errno);
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    deferral.release();
    failWith(screen, error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    deferral.release();
    failWith(screen, error);
  }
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
