#include "store/old_session_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/folder_files.h"
#include "text/failure.h"

namespace vanto {

std::optional<std::string> readSessionFile(const std::filesystem::path& path) {
  std::optional<FolderFile> file = readFolderFile(path, kSessionFileLimit);
  if (!file) return std::nullopt;
  return std::move(file->bytes);
}

std::vector<std::string> subfolderNames(const std::filesystem::path& path) {
  std::vector<std::string> names;
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return names;
    // Something that is no folder, a link included, stands where the folder should be.
    throw Failure(errno == ENOTDIR ? ErrorCode::PathFileAccessError : errorFromErrno(errno),
                  path.string());
  }
  DIR* folder = ::fdopendir(fd);
  if (folder == nullptr) {
    int error = errno;
    ::close(fd);
    throw Failure(errorFromErrno(error), path.string());
  }
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) break;
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat status {};
      isFolder = ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                 S_ISDIR(status.st_mode);
    }
    if (isFolder) names.emplace_back(name);
  }
  int error = errno;
  ::closedir(folder);
  if (error != 0) throw Failure(errorFromErrno(error), path.string());
  return names;
}

}  // namespace vanto
