#include <chrono>

#include "curses_terminal.h"
#include "menu_flow.h"
#include "program_arguments.h"
#include "program_names.h"
#include "session_lock.h"
#include "text_screen.h"

namespace {
constexpr std::string_view kSummary =
    "The VANTO launcher: runs restate and ideagen, reviews the ideas and writes a session report.";
}  // namespace

int main(int argc, char** argv) {
  vanto::handleProgramArguments(argc, argv, vanto::kMenuProgram, kSummary);
  vanto::holdSessionLock(vanto::kMenuProgram);
  vanto::CursesTerminal terminal;
  vanto::TextScreen screen(terminal, std::string(vanto::kMenuProgram));
  vanto::MenuFlow(screen, std::chrono::system_clock::now).run();
}
