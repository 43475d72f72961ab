#include "files/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <utility>

#include "files/file_descriptor.h"
#include "files/regular_file.h"
#include "files/signal_deferral.h"
#include "text/failure.h"

namespace vanto {

namespace {

// The temporary is a hidden file beside the one it replaces, so that the rename stays within
// one file system: "def" is replaced through ".def.XXXXXX".
constexpr std::string_view kTemporaryPrefix = ".";
constexpr std::string_view kTemporarySuffix = ".XXXXXX";
constexpr mode_t kCreateMode = 0666;
constexpr mode_t kPermissionBits = 07777;

// The errno of a failed write or sync. A write that moves nothing but reports no error has
// still not written the file in full.
ErrorCode writeFailure(int error) {
  return error == 0 ? ErrorCode::DiskFull : errorFromErrno(error);
}

// What a plain create would give a new file.
mode_t usualMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return kCreateMode & ~mask;
}

// A symbolic link, or a regular file that has another name as well: what a save replaces by a
// file of its own rather than write through.
bool isLinked(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return false;
  return S_ISLNK(status.st_mode) || (S_ISREG(status.st_mode) && status.st_nlink > 1);
}

// A file made under a name of its own and removed again when the operation fails before it is
// complete. Declared after the file's descriptor, it goes before that is closed, which unlink
// allows.
class RemovedUnlessKept {
 public:
  explicit RemovedUnlessKept(std::string path) : path_(std::move(path)) {}
  RemovedUnlessKept(const RemovedUnlessKept&) = delete;
  RemovedUnlessKept& operator=(const RemovedUnlessKept&) = delete;
  ~RemovedUnlessKept() {
    if (!kept_) ::unlink(path_.c_str());
  }
  void keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

// A save holds a lock on its temporary until the rename, so a temporary that can be locked was
// left by a save that was killed before it could remove it. Only a regular file of the
// temporary's form is removed, and only while it is still the one that was locked. Clearing them
// is a courtesy to the folder: a folder that cannot be listed keeps them, and the save goes on.
void removeAbandonedTemporaries(const std::filesystem::path& folder, std::string_view prefix) {
  std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.c_str()), ::closedir);
  if (!entries) return;
  // The suffix's mark, then as many characters as it has X's.
  const std::string lead = std::string(prefix) + kTemporarySuffix.front();
  const std::size_t length = prefix.size() + kTemporarySuffix.size();
  while (const dirent* entry = ::readdir(entries.get())) {
    std::string_view name = entry->d_name;
    if (name.size() != length || !name.starts_with(lead)) continue;
    const std::filesystem::path path = folder / name;
    OpenedFile opened = openRegularFile(path, O_RDONLY);
    if (!opened.file.isOpen() || ::flock(opened.file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    const struct stat& locked = opened.status;
    struct stat named {};
    if (::lstat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino) {
      ::unlink(path.c_str());
    }
  }
}

}  // namespace

void replaceFile(const std::filesystem::path& path, std::string_view bytes) {
  // A signal between the temporary's creation and its rename would leave it behind.
  SignalDeferral deferral;
  auto fail = [&path](ErrorCode code) { throw Failure(code, path.string()); };

  // The file is replaced only where writing it would be allowed: a file the user may not write
  // is refused as it would be then, and a replaced file keeps its permission bits. A symbolic
  // link, or a file with another name elsewhere, is replaced by a file of its own, never
  // written through; a FIFO, a device or a folder is refused.
  OpenedFile existing = openRegularFile(path, O_WRONLY);
  mode_t mode = usualMode();
  if (existing.file.isOpen()) {
    mode = existing.status.st_mode & kPermissionBits;
  } else if (existing.error == kNotRegularFile) {
    if (!isLinked(path)) fail(errorFromErrno(kNotRegularFile));
  } else if (existing.error != ENOENT) {
    fail(errorFromErrno(existing.error));
  }

  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string prefix(kTemporaryPrefix);
  prefix += path.filename().string();
  removeAbandonedTemporaries(folder, prefix);

  std::string temporary = (folder / (prefix + std::string(kTemporarySuffix))).string();
  FileDescriptor file(::mkstemp(temporary.data()));
  if (!file.isOpen()) {
    int error = errno;
    // A folder that takes no new file (read-only, full, or no descriptor left for a second
    // file) still lets a writable file be written in place, as a plain write would.
    if (existing.file.isOpen()) {
      FileDescriptor& target = existing.file;
      if (::ftruncate(target.get(), 0) != 0) fail(writeFailure(errno));
      if (int failed = writeAll(target.get(), bytes); failed != kWrittenInFull) {
        fail(writeFailure(failed));
      }
      if (::fsync(target.get()) != 0) fail(writeFailure(errno));
      if (int failed = target.close(); failed != 0) fail(writeFailure(failed));
      return;
    }
    // Creating fails with ENOENT only when the folder itself is gone.
    fail(error == ENOENT ? ErrorCode::PathNotFound : errorFromErrno(error));
  }
  existing.file.close();
  RemovedUnlessKept unfinished(temporary);

  // Marks the temporary as in use until it has its name, so that no other save takes it for an
  // abandoned one. A file system without locks leaves it unmarked, and then no save removes it.
  ::flock(file.get(), LOCK_EX);
  // mkstemp creates the file 0600.
  if (::fchmod(file.get(), mode) != 0) fail(errorFromErrno(errno));
  if (int error = writeAll(file.get(), bytes); error != kWrittenInFull) fail(writeFailure(error));
  if (::fsync(file.get()) != 0) fail(writeFailure(errno));
  if (::rename(temporary.c_str(), path.c_str()) != 0) fail(errorFromErrno(errno));
  unfinished.keep();
  // Synced already, so a close can hardly fail; if it does, the save is not taken for done.
  if (int error = file.close(); error != 0) fail(writeFailure(error));
}

bool createFile(const std::filesystem::path& path, std::string_view bytes) {
  // A signal before the last byte is synced would leave half a file under the name.
  SignalDeferral deferral;
  auto fail = [&path](ErrorCode code) { throw Failure(code, path.string()); };
  OpenedFile created = openRegularFile(path, O_WRONLY | O_CREAT | O_EXCL, kCreateMode);
  if (created.error == EEXIST) return false;
  if (!created.file.isOpen()) {
    fail(created.error == ENOENT ? ErrorCode::PathNotFound : errorFromErrno(created.error));
  }
  RemovedUnlessKept unfinished(path.string());
  if (int error = writeAll(created.file.get(), bytes); error != kWrittenInFull) {
    fail(writeFailure(error));
  }
  if (::fsync(created.file.get()) != 0) fail(writeFailure(errno));
  if (int error = created.file.close(); error != 0) fail(writeFailure(error));
  unfinished.keep();
  return true;
}

}  // namespace vanto
