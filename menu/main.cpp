#include <chrono>

#include "console/text_screen.h"
#include "files/session_lock.h"
#include "kit/program_arguments.h"
#include "kit/program_names.h"
#include "kit/run_flow.h"
#include "menu_flow.h"
#include "terminal/curses_terminal.h"

namespace {
constexpr std::string_view kSummary =
    "The VANTO launcher: runs restate and ideagen, reviews the ideas and writes a session report.";
}  // namespace

int main(int argc, char** argv) {
  vanto::handleProgramArguments(argc, argv, vanto::kMenuProgram, kSummary);
  vanto::holdSessionLock(vanto::kMenuProgram);
  vanto::CursesTerminal terminal;
  vanto::TextScreen screen(terminal, std::string(vanto::kMenuProgram));
  vanto::runFlow(screen, [&] { vanto::MenuFlow(screen, std::chrono::system_clock::now).run(); });
}
