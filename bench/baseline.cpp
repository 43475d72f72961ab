// The yardstick of bench/measure: the least a curses program does to show the kit's start
// screen. It draws the start prompt where the programs draw it, in their colours, and waits for
// keys, echoing printable ones after the prompt so that typing has a cost to compare with; any
// other key ends it. Like the kit's backend it is the only code of its program that uses curses.
#include <curses.h>

#include <string>

#include "console/colours.h"
#include "kit/screen_pieces.h"

namespace {

// Curses counts rows and columns from 0.
constexpr int kPromptRow = vanto::kStartPromptPlace.row - 1;
constexpr int kPromptColumn = vanto::kStartPromptPlace.column - 1;
constexpr short kPromptPair = 1;
// Bright white on blue, as the programs draw it: colour 15 where the terminal has 16 colours.
constexpr short kBrightWhite = vanto::kScreenColours.foreground;
constexpr int kColoursForBright = 16;
constexpr int kFirstPrintable = ' ';
constexpr int kLastPrintable = '~';

}  // namespace

int main() {
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  start_color();
  use_default_colors();
  bool bright = COLORS >= kColoursForBright;
  init_pair(kPromptPair, bright ? kBrightWhite : COLOR_WHITE, COLOR_BLUE);
  attrset(COLOR_PAIR(kPromptPair) | (bright ? A_NORMAL : A_BOLD));
  mvaddstr(kPromptRow, kPromptColumn, std::string(vanto::kStartPrompt).c_str());
  refresh();
  for (int key = getch(); key >= kFirstPrintable && key <= kLastPrintable; key = getch()) {
    addch(static_cast<chtype>(key));
    refresh();
  }
  endwin();
  return 0;
}
