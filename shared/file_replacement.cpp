#include "file_replacement.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "signal_deferral.h"

namespace vanto {

namespace {

// The temporary is a hidden file beside the one it replaces, so that the rename stays within
// one file system: "def" is replaced through ".def.XXXXXX".
constexpr std::string_view kTemporaryPrefix = ".";
constexpr std::string_view kTemporarySuffix = ".XXXXXX";
constexpr mode_t kCreateMode = 0666;

constexpr int kWrittenInFull = -1;

// The errno of a failed write or sync. A write that moves nothing but reports no error has
// still not written the file in full.
ErrorCode writeFailure(int error) {
  return error == 0 ? ErrorCode::DiskFull : errorFromErrno(error);
}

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

// mkstemp creates the file 0600; the new file gets what a plain create would give it.
void applyUsualMode(int fd) {
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, kCreateMode & ~mask);
}

}  // namespace

void replaceFile(TextScreen& screen, const std::filesystem::path& path, std::string_view bytes) {
  std::string name(kTemporaryPrefix);
  name += path.filename().string();
  name += kTemporarySuffix;
  std::string temporary = (path.parent_path() / name).string();

  // A signal between the temporary's creation and its rename would leave it behind.
  SignalDeferral deferral;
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
  if (int error = writeAll(fd, bytes); error != kWrittenInFull) fail(writeFailure(error), true);
  if (::fsync(fd) != 0) fail(writeFailure(errno), true);
  if (::close(fd) != 0) fail(writeFailure(errno), false);
  if (::rename(temporary.c_str(), path.c_str()) != 0) fail(errorFromErrno(errno), false);
}

}  // namespace vanto
