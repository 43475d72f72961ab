// A test-only program that reads one line through the real terminal, so that the end-to-end
// tests can drive the line editor and the curses backend in tmux.
//
// It writes the value to line_probe.out, shows it and waits for a key. Given "start" it
// starts ./menu instead of waiting, to try handing the terminal over to the next program.
// Given "palette" it first shows every colour the programs can set, one cell each, in row 1:
// foregrounds 0-31 on backgrounds 7, 6, ... 0 in turn, then backgrounds 0-15 under foreground 15.
#include <fstream>
#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "kit/program_names.h"
#include "terminal/curses_terminal.h"

namespace {
constexpr vanto::Position kPromptPlace{5, 1};
constexpr std::string_view kOutputFile = "line_probe.out";
constexpr int kForegrounds = 32;
constexpr int kBackgrounds = 16;
}  // namespace

int main(int argc, char** argv) {
  std::string_view mode = argc > 1 ? argv[1] : "";
  vanto::CursesTerminal terminal;
  vanto::TextScreen screen(terminal, "probe");
  screen.setColours({15, 1});
  screen.clearWindow();
  if (mode == "palette") {
    for (int foreground = 0; foreground < kForegrounds; ++foreground) {
      screen.setColours({foreground, 7 - foreground % 8});
      screen.write("F");
    }
    for (int background = 0; background < kBackgrounds; ++background) {
      screen.setColours({15, background});
      screen.write("B");
    }
    screen.setColours({15, 1});
  }
  screen.moveCursor(kPromptPlace);
  std::string value = screen.readLine("Name");
  {
    std::ofstream out{std::string(kOutputFile), std::ios::binary | std::ios::trunc};
    out << value << '\n';
  }
  screen.writeLine("[" + value + "]");
  if (mode == "start") screen.startProgram(vanto::kMenuProgram);
  screen.waitAnyKey();
  screen.leave();
}
