#include "session_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <limits>
#include <system_error>

#include "file_descriptor.h"
#include "regular_file.h"

namespace vanto {

namespace {

constexpr mode_t kFolderMode = 0755;

[[noreturn]] void failWith(TextScreen& screen, int error) {
  screen.fatalError(errorFromErrno(error));
}

}  // namespace

std::optional<std::string> readOptionalFile(TextScreen& screen, const std::filesystem::path& path) {
  OpenedFile opened = openRegularFile(path, O_RDONLY);
  if (!opened.file.isOpen()) {
    if (opened.error == ENOENT) return std::nullopt;
    failWith(screen, opened.error);
  }
  return readUpTo(screen, opened.file, std::numeric_limits<std::size_t>::max());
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
    // The entry itself, not what a link points to: a link is no folder of the session. An
    // entry gone since the folder was read is none either.
    std::filesystem::file_status status = entries->symlink_status(error);
    if (error == std::errc::no_such_file_or_directory) error.clear();
    if (error) break;
    if (std::filesystem::is_directory(status)) names.push_back(entries->path().filename().string());
  }
  if (error) failWith(screen, error.value());
  return names;
}

}  // namespace vanto
