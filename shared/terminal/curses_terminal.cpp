#include "terminal/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/screen_fit.h"
#include "files/ending_signals.h"
#include "files/file_descriptor.h"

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

// What a fatal signal handler needs to give the terminal back. The handler may only use
// async-signal-safe calls, so everything endwin would send is worked out beforehand and the
// handler itself does no more than write() and tcsetattr(), both safe there. That way a signal
// that lands in the middle of a curses call (or of malloc) cannot deadlock or corrupt anything
// on the way out, which calling endwin from the handler could.
struct Restore {
  struct termios shellModes {};
  bool haveShellModes = false;
  std::array<char, 512> sequence{};
  std::size_t length = 0;
  std::array<char, 64> cursorStyleReset{};
  std::size_t cursorStyleResetLength = 0;
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t cursorStyleChanged = 0;
};
Restore gRestore;
bool gTerminalExists = false;

// Faults of the program itself: the terminal is put back before the core is dumped.
constexpr std::array kCrashSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Ignored, so that a write past the file size limit or into a closed pipe fails with its error
// (the file size limit is then "Disk full") instead of ending the program.
constexpr std::array kIgnoredSignals{SIGXFSZ, SIGPIPE};

extern "C" void restoreTerminalAndDie(int signalNumber) {
  int savedErrno = errno;
  if (gRestore.active != 0) {
    writeAll(STDOUT_FILENO, {gRestore.sequence.data(), gRestore.length});
    if (gRestore.cursorStyleChanged != 0) {
      writeAll(STDOUT_FILENO, {gRestore.cursorStyleReset.data(), gRestore.cursorStyleResetLength});
    }
    if (gRestore.haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.shellModes);
    gRestore.active = 0;
  }
  errno = savedErrno;
  // SA_RESETHAND put the default action back. The signal is held while the handler runs (so no
  // other ending signal cuts the restoring short); raised and let through, it acts at once and
  // the process ends the way the signal meant: 128 + signal for the shell, a core for a crash.
  raise(signalNumber);
  sigset_t self;
  sigemptyset(&self);
  sigaddset(&self, signalNumber);
  sigprocmask(SIG_UNBLOCK, &self, nullptr);
}

template <typename Action>
void forEachHandledSignal(Action action) {
  sigset_t ending = endingSignals();
  for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
    if (sigismember(&ending, signalNumber) == 1) action(signalNumber);
  }
  for (int signalNumber : kCrashSignals) action(signalNumber);
}

void installSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = restoreTerminalAndDie;
  action.sa_mask = endingSignals();
  for (int signalNumber : kCrashSignals) sigaddset(&action.sa_mask, signalNumber);
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  forEachHandledSignal([&action](int signalNumber) { sigaction(signalNumber, &action, nullptr); });
  for (int signalNumber : kIgnoredSignals) signal(signalNumber, SIG_IGN);
}

// Also before another program starts: an ignored signal would stay ignored in it.
void removeSignalHandlers() {
  forEachHandledSignal([](int signalNumber) { signal(signalNumber, SIG_DFL); });
  for (int signalNumber : kIgnoredSignals) signal(signalNumber, SIG_DFL);
}

// A terminfo string capability, or nothing when the terminal lacks it.
const char* capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

template <std::size_t N>
void append(std::array<char, N>& buffer, std::size_t& length, const char* text) {
  if (text == nullptr) return;
  std::size_t size = std::strlen(text);
  if (length + size > N) return;
  std::memcpy(buffer.data() + length, text, size);
  length += size;
}

void prepareRestore(const char* cursorStyleReset) {
  gRestore.length = 0;
  for (const char* name : {"sgr0", "cnorm", "rmcup"}) {
    append(gRestore.sequence, gRestore.length, capability(name));
  }
  gRestore.cursorStyleResetLength = 0;
  append(gRestore.cursorStyleReset, gRestore.cursorStyleResetLength, cursorStyleReset);
}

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
  if (known && capability("cup") != nullptr) return;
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
  gRestore.haveShellModes = tcgetattr(STDIN_FILENO, &gRestore.shellModes) == 0;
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
  if (const char* style = capability("Ss")) {
    setCursorStyle_ = style;
    resetCursorStyle = capability("Se");
  }
  prepareRestore(resetCursorStyle);

  if (has_colors()) start_color();
  colourPlan_ = planColours({has_colors(), COLORS, COLOR_PAIRS});
  if (colourPlan_.defaultColours) use_default_colors();
  for (const PairColours& pair : colourPlan_.pairs) {
    init_pair(static_cast<short>(pair.pair), static_cast<short>(pair.foreground),
              static_cast<short>(pair.background));
  }

  erase();
  gRestore.active = 1;
  installSignalHandlers();
}

CursesTerminal::~CursesTerminal() {
  if (gRestore.active != 0) release();
  removeSignalHandlers();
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
    gRestore.cursorStyleChanged = 1;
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

void CursesTerminal::release() {
  endwin();
  if (gRestore.cursorStyleChanged != 0) {
    writeAll(STDOUT_FILENO, {gRestore.cursorStyleReset.data(), gRestore.cursorStyleResetLength});
    gRestore.cursorStyleChanged = 0;
  }
  gRestore.active = 0;
}

void CursesTerminal::resume() {
  gRestore.active = 1;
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
  std::string name = path;
  if (auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  std::array<char*, 2> arguments{name.data(), nullptr};
  release();
  removeSignalHandlers();
  execv(path.c_str(), arguments.data());
  int error = errno;
  installSignalHandlers();
  resume();
  return error;
}

void CursesTerminal::exitProcess(int status) {
  release();
  removeSignalHandlers();
  std::exit(status);
}

}  // namespace vanto
