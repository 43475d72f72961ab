#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "console/text_screen.h"
#include "files/session_lock.h"
#include "kit/program_arguments.h"
#include "kit/program_names.h"
#include "menu_commands.h"
#include "menu_flow.h"
#include "store/folder_files.h"
#include "store/old_session_files.h"
#include "store/working_folders.h"
#include "terminal/curses_terminal.h"
#include "text/failure.h"

namespace {

constexpr std::string_view kSummary =
    "The VANTO launcher: runs restate and ideagen, reviews the ideas and writes a session report.";
constexpr int kRefusalStatus = 1;

// The session folder and the problems' working folders are the user's own, as the launcher
// made them: checked at every start, since the menu is started by hand too.
void checkFolders() {
  std::optional<std::string> wrong = vanto::foreignFolder(".");
  for (const std::string& name : wrong ? std::vector<std::string>{} : vanto::subfolderNames(".")) {
    if (!wrong && vanto::isWorkingFolderName(name)) wrong = vanto::foreignFolder(name);
  }
  if (wrong) {
    std::fprintf(stderr, "%s: %s\n", vanto::kMenuProgram.data(), wrong->c_str());
    std::exit(kRefusalStatus);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (std::optional<int> status = vanto::runMenuCommand(argc, argv)) return *status;
  vanto::handleProgramArguments(argc, argv, vanto::kMenuProgram, kSummary);
  // The programs come back to the menu from the problem's working folder.
  vanto::leaveWorkingFolder();
  try {
    checkFolders();
  } catch (const vanto::Failure& failure) {
    std::fprintf(stderr, "%s: %s: %s\n", vanto::kMenuProgram.data(), failure.what(),
                 failure.concerns().c_str());
    return kRefusalStatus;
  }
  vanto::holdSessionLock(vanto::kMenuProgram);
  vanto::CursesTerminal terminal;
  vanto::TextScreen screen(terminal, std::string(vanto::kMenuProgram));
  vanto::runMenu(screen, std::chrono::system_clock::now);
}
