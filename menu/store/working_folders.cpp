#include "store/working_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>

#include "kit/program_names.h"
#include "store/folder_files.h"
#include "store/session_store.h"

namespace vanto {

namespace {

constexpr std::string_view kUpToSession = "..";
constexpr std::array kLinkedPrograms{kMenuProgram, kRestateProgram, kIdeagenProgram};

}  // namespace

std::filesystem::path workingFolder(int problem) {
  return std::string(kWorkingFolderPrefix) + std::to_string(problem);
}

bool isWorkingFolderName(std::string_view name) {
  if (!name.starts_with(kWorkingFolderPrefix)) return false;
  std::string_view number = name.substr(kWorkingFolderPrefix.size());
  return !number.empty() &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void prepareWorkingFolder(int problem) {
  std::filesystem::path folder = workingFolder(problem);
  makePrivateFolder(folder);
  // Through the session folder's own links, so that a new build the launcher links there is the
  // one every problem runs.
  for (std::string_view program : kLinkedPrograms) {
    std::string name(program);
    linkInto(folder, name, std::filesystem::path(kUpToSession) / name);
  }
}

bool leaveWorkingFolder() {
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  if (error || !isWorkingFolderName(here.filename().string())) return false;
  std::filesystem::path session = here.parent_path();
  struct stat status {};
  if (::lstat((session / kStoreFile).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return false;
  }
  return ::chdir(session.c_str()) == 0;
}

}  // namespace vanto
