#include "terminal/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "console/screen_fit.h"
#include "files/file_descriptor.h"
#include "terminal/terminal_restore.h"
#include "terminal/terminfo.h"

namespace vanto {

namespace {

// Long enough to tell an escape sequence from a lone Escape, short enough not to be felt.
constexpr int kEscapeDelayMs = 25;
constexpr int kTypeaheadPauseMs = 500;
constexpr int kInputGoneStatus = 1;
// As for a wrong command line: nothing was begun, and the way the program was started is at fault.
constexpr int kUnusableTerminalStatus = 2;

// DECSCUSR styles: PC text cursors blink, and the PC shows insert mode as a bigger cursor.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

bool gTerminalExists = false;

// The locale's character set tells whether the terminal speaks UTF-8. Only the character type
// is taken from the locale, so that numbers and messages stay as in the C locale.
TextEncoding localeTextEncoding() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return TextEncoding::Bytes;
  return std::string_view(nl_langinfo(CODESET)) == "UTF-8" ? TextEncoding::Utf8
                                                           : TextEncoding::Bytes;
}

// Takes the terminal up as curses' initscr would, except that a terminal curses does not know,
// or one that cannot place the cursor (where the programs would show nothing of use), gets one
// plain line instead of a blank screen or curses' own message.
void startCurses() {
  const char* name = std::getenv("TERM");
  bool named = name != nullptr && *name != '\0';
  bool known = named && newterm(name, stdout, stdin) != nullptr;
  if (known && terminfoString("cup") != nullptr) return;
  if (known) endwin();
  std::string why = !named  ? "TERM is not set"
                    : known ? "TERM=" + std::string(name) + " cannot"
                            : "TERM=" + std::string(name) + " is unknown";
  std::string line = "VANTO needs a terminal that can place the cursor; " + why + ".\n";
  writeAll(STDERR_FILENO, line);
  std::exit(kUnusableTerminalStatus);
}

// Keys come from standard input and the screen goes to standard output. Without a terminal there
// curses would draw into a file or wait on input that is not a keyboard, and the run would end
// with nothing said.
void requireTerminal() {
  for (auto [descriptor, name] : {std::pair{STDIN_FILENO, "input"}, {STDOUT_FILENO, "output"}}) {
    if (isatty(descriptor) == 1) continue;
    writeAll(STDERR_FILENO,
             "VANTO needs a terminal to draw on; standard " + std::string(name) + " is not one.\n");
    std::exit(kUnusableTerminalStatus);
  }
}

}  // namespace

// The locale is read before curses starts: it chooses how to write characters by the locale it
// finds.
CursesTerminal::CursesTerminal() : encoding_(localeTextEncoding()), decoder_(encoding_) {
  if (gTerminalExists) std::abort();  // the process has one terminal and one set of handlers
  requireTerminal();
  saveShellModes();
  startCurses();
  gTerminalExists = true;
  raw();  // Ctrl+C must reach the line editor as a key, not as SIGINT
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Keys come as the bytes the terminal sends, for the key decoder; curses' own decoding would
  // hold a lone Escape back for its delay and name only the keys the terminal description has.
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);

  const char* resetCursorStyle = nullptr;
  if (const char* style = terminfoString("Ss")) {
    setCursorStyle_ = style;
    resetCursorStyle = terminfoString("Se");
  }

  if (has_colors()) start_color();
  colourPlan_ = planColours({has_colors(), COLORS, COLOR_PAIRS});
  if (colourPlan_.defaultColours) use_default_colors();
  for (const PairColours& pair : colourPlan_.pairs) {
    init_pair(static_cast<short>(pair.pair), static_cast<short>(pair.foreground),
              static_cast<short>(pair.background));
  }

  erase();
  restoreOnSignals(resetCursorStyle);
}

CursesTerminal::~CursesTerminal() {
  if (terminalTaken()) releaseTerminal();
  stopRestoringOnSignals();
  gTerminalExists = false;
}

bool CursesTerminal::fits() const {
  return screenFits(LINES, COLS);
}

void CursesTerminal::present(const ScreenImage& image) {
  image_ = image;
  if (fits()) {
    draw();
  } else {
    showTooSmall();
  }
}

void CursesTerminal::draw() {
  int top = viewportTop(LINES, image_);
  int bottom = std::min(kScreenRows, top + LINES - 1);
  for (int row = top; row <= bottom; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = image_.at({row, column});
      const CellLook& look = colourPlan_.look(cell.attribute);
      chtype attributes = COLOR_PAIR(look.pair);
      if (look.bold) attributes |= A_BOLD;
      if (look.reverse) attributes |= A_REVERSE;
      if (cell.attribute.blink()) attributes |= A_BLINK;
      // Only what shows as itself in one cell is drawn as itself: curses would spell control
      // bytes out in several cells and push the rest of the row out of place.
      char32_t shown = look.blank ? U' ' : shownAs(cell.character, encoding_);
      // The bottom-right cell is stored even though curses reports that the cursor could not
      // move on from it.
      if (shown < 0x80) {
        mvwaddch(stdscr, row - top, column - 1, shown | attributes);
        continue;
      }
      std::array<wchar_t, 2> text{static_cast<wchar_t>(shown), L'\0'};
      cchar_t wide{};
      setcchar(&wide, text.data(), static_cast<attr_t>(attributes & ~A_COLOR),
               static_cast<short>(look.pair), nullptr);
      mvwadd_wch(stdscr, row - top, column - 1, &wide);
    }
  }
  if (image_.cursorShape != CursorShape::Hidden) {
    int column = std::clamp(image_.cursor.column, 1, kScreenColumns);
    int row = std::clamp(image_.cursor.row, top, bottom);
    wmove(stdscr, row - top, column - 1);
  }
  shown_ = Shown::Image;
  showCursor(image_.cursorShape);
}

void CursesTerminal::showCursor(CursorShape shape) {
  // Hide before the update so the cursor never flashes at the places curses moves it through;
  // show after it, once it stands where it belongs.
  if (shape == CursorShape::Hidden) {
    if (cursorShown_ != shape) curs_set(0);
    wnoutrefresh(stdscr);
    doupdate();
    cursorShown_ = shape;
    return;
  }
  wnoutrefresh(stdscr);
  doupdate();
  if (cursorShown_ == shape) return;
  if (!setCursorStyle_.empty()) {
    curs_set(1);
    const char* style =
        tiparm(setCursorStyle_.c_str(),
               shape == CursorShape::Underline ? kBlinkingUnderline : kBlinkingBlock);
    // Sent straight to the terminal: doupdate has flushed everything curses had queued.
    if (style != nullptr) writeAll(STDOUT_FILENO, style);
    noteCursorStyleChanged();
  } else {
    curs_set(shape == CursorShape::Underline ? 1 : 2);
  }
  cursorShown_ = shape;
}

void CursesTerminal::showTooSmall() {
  if (cursorShown_ != CursorShape::Hidden) curs_set(0);
  cursorShown_ = CursorShape::Hidden;
  erase();
  std::vector<std::string> message = tooSmallMessage(LINES, COLS);
  for (std::size_t row = 0; row < message.size(); ++row) {
    mvwaddstr(stdscr, static_cast<int>(row), 0, message[row].c_str());
  }
  wnoutrefresh(stdscr);
  doupdate();
  shown_ = Shown::TooSmallMessage;
}

void CursesTerminal::redrawAfterResize() {
  if (!fits()) {
    showTooSmall();
    return;
  }
  // Everything is sent again: the terminal may have lost or moved any part of the old picture.
  erase();
  clearok(curscr, TRUE);
  if (shown_ == Shown::Nothing) {
    wnoutrefresh(stdscr);
    doupdate();
    return;
  }
  draw();
}

Key CursesTerminal::readKey() {
  for (;;) {
    // Keys typed while the window was too small to show the screen wait until it is shown.
    if (fits() && !keys_.empty()) {
      Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    // Blocking in getch is what keeps the process idle while the user thinks; bytes that may
    // begin a longer key get the escape delay for the rest to come.
    bool holding = decoder_.holding();
    wtimeout(stdscr, holding ? kEscapeDelayMs : -1);
    errno = 0;
    int code = wgetch(stdscr);
    if (code == ERR) {
      if (errno == EINTR) continue;
      if (holding) {
        for (Key key : decoder_.timeOut()) keys_.push_back(key);
        continue;
      }
      // End of input: no key can ever come, and waiting on would spin.
      exitProcess(kInputGoneStatus);
    }
    if (code == KEY_RESIZE) {
      redrawAfterResize();
      continue;
    }
    if (code < 0 || code > 0xFF) continue;  // with keypad off, curses names no other key
    const char byte = static_cast<char>(code);
    for (Key key : decoder_.feed(std::string_view(&byte, 1))) keys_.push_back(key);
  }
}

void CursesTerminal::bell() {
  beep();
}

void CursesTerminal::pauseAndDiscardTypeahead() {
  wnoutrefresh(stdscr);
  doupdate();
  napms(kTypeaheadPauseMs);
  flushinp();
  decoder_.clear();
  keys_.clear();
}

void CursesTerminal::resume() {
  takeTerminalBack();
  // The first update after endwin puts curses back into program mode; the terminal's cursor
  // shape is no longer known.
  cursorShown_.reset();
  redrawAfterResize();
}

int CursesTerminal::checkProgram(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

int CursesTerminal::replaceProcess(const std::string& path) {
  int error = replaceThisProcess(path);
  resume();
  return error;
}

void CursesTerminal::exitProcess(int status) {
  exitRestored(status);
}

}  // namespace vanto
