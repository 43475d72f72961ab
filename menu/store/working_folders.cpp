#include "store/working_folders.h"

#include <unistd.h>

#include <array>
#include <optional>
#include <string>

#include "kit/program_names.h"
#include "store/folder_files.h"

namespace vanto {

namespace {

constexpr std::string_view kUpToSession = "..";
constexpr std::array kLinkedPrograms{kMenuProgram, kRestateProgram, kIdeagenProgram};

}  // namespace

std::filesystem::path workingFolder(int problem) {
  return std::string(kWorkingFolderPrefix) + std::to_string(problem);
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

void leaveWorkingFolder() {
  std::error_code error;
  std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return;
  // A move that fails (the session folder no longer searchable) leaves the menu here, as in a
  // folder that is no working folder.
  if (std::optional<std::filesystem::path> session = sessionOfWorkingFolder(here)) {
    static_cast<void>(::chdir(session->c_str()));
  }
}

}  // namespace vanto
