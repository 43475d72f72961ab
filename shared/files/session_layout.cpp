#include "files/session_layout.h"

#include <sys/stat.h>

#include "text/printable_text.h"

namespace vanto {

bool isWorkingFolderName(std::string_view name) {
  if (!name.starts_with(kWorkingFolderPrefix)) return false;
  std::string_view number = name.substr(kWorkingFolderPrefix.size());
  return !number.empty() && allDigits(number);
}

std::optional<std::filesystem::path> sessionOfWorkingFolder(const std::filesystem::path& folder) {
  if (!isWorkingFolderName(folder.filename().string())) return std::nullopt;
  std::filesystem::path session = folder.parent_path();
  struct stat status {};
  if (::lstat((session / kStoreFile).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return session;
}

}  // namespace vanto
