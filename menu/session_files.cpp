#include "session_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/file_descriptor.h"
#include "files/regular_file.h"
#include "text/printable_text.h"

namespace vanto {

namespace {

constexpr mode_t kFolderMode = 0755;
constexpr int kRefusalRow = 12;

[[noreturn]] void failWith(TextScreen& screen, int error) {
  screen.fatalError(errorFromErrno(error));
}

[[noreturn]] void refuseLargeFile(TextScreen& screen, const std::filesystem::path& path,
                                  unsigned long long size) {
  screen.resetWindow();
  screen.clearWindow();
  screen.moveCursor({kRefusalRow, 1});
  screen.writeLine(" The file " + printableText(path.string(), screen.textEncoding()) + " holds " +
                   std::to_string(size) + " bytes, more than the " +
                   std::to_string(kSessionFileLimit) + " the menu reads.");
  screen.fatalError(ErrorCode::PathFileAccessError);
}

// The file open, with its status; not open when it is missing and may be.
FileDescriptor openSessionFile(TextScreen& screen, const std::filesystem::path& path, int flags,
                               bool mayBeMissing, struct stat& status) {
  OpenedFile opened = openRegularFile(path, flags);
  if (!opened.file.isOpen()) {
    // The closed descriptor is the sign of absence. The status is not filled in then, so callers
    // test isOpen before they use it.
    if (opened.error == ENOENT && mayBeMissing) return {};
    failWith(screen, opened.error);
  }
  status = opened.status;
  return std::move(opened.file);
}

}  // namespace

std::optional<std::string> readSessionFile(TextScreen& screen, const std::filesystem::path& path) {
  struct stat status {};
  FileDescriptor file = openSessionFile(screen, path, O_RDONLY, true, status);
  if (!file.isOpen()) return std::nullopt;
  auto size = static_cast<unsigned long long>(status.st_size);
  if (size > kSessionFileLimit) refuseLargeFile(screen, path, size);
  // One byte past the limit tells a file that has grown since it was measured.
  std::string bytes = readUpTo(file, kSessionFileLimit + 1, path.string());
  if (bytes.size() > kSessionFileLimit) refuseLargeFile(screen, path, bytes.size());
  return bytes;
}

std::optional<std::size_t> sessionFileSize(TextScreen& screen, const std::filesystem::path& path) {
  struct stat status {};
  FileDescriptor file = openSessionFile(screen, path, O_RDONLY, true, status);
  if (!file.isOpen()) return std::nullopt;
  return static_cast<std::size_t>(status.st_size);
}

void appendToSessionFile(TextScreen& screen, const std::filesystem::path& path,
                         std::string_view bytes) {
  struct stat status {};
  // O_CREAT makes a missing file, so ENOENT can come only from the path leading to it and counts
  // as a failure.
  FileDescriptor file = openSessionFile(screen, path, O_WRONLY | O_APPEND | O_CREAT, false, status);
  if (int error = writeAll(file.get(), bytes); error != kWrittenInFull) {
    // A write that moved nothing and named no error still did not write it all.
    if (error == 0) screen.fatalError(ErrorCode::DiskFull);
    failWith(screen, error);
  }
  // Closed by hand because some file systems report a failed write only at close.
  if (int error = file.close(); error != 0) failWith(screen, error);
}

bool makeFolder(TextScreen& screen, const std::filesystem::path& path) {
  if (::mkdir(path.c_str(), kFolderMode) == 0) return true;
  if (errno == EEXIST) return false;
  failWith(screen, errno);
}

std::vector<std::string> subfolderNames(TextScreen& screen, const std::filesystem::path& path) {
  std::vector<std::string> names;
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return names;
    // Something that is no folder, a link included, stands where the folder should be.
    failWith(screen, errno == ENOTDIR ? kNotRegularFile : errno);
  }
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    // fdopendir takes the descriptor over only when it succeeds, so it is closed here; errno is
    // saved first because close may change it.
    int error = errno;
    ::close(fd);
    failWith(screen, error);
  }
  for (;;) {
    // readdir gives null both at the end and on failure, and only errno tells them apart. It is
    // cleared each round because fstatat below may have set it.
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) break;
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    // Some file systems give no type, so the entry itself is examined, without following a link;
    // one that cannot be examined is left out.
    if (entry->d_type == DT_UNKNOWN) {
      struct stat status {};
      isFolder = ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                 S_ISDIR(status.st_mode);
    }
    if (isFolder) names.emplace_back(name);
  }
  // Saved before closedir, which may change errno and also closes fd.
  int error = errno;
  ::closedir(folder);
  if (error != 0) failWith(screen, error);
  return names;
}

}  // namespace vanto
