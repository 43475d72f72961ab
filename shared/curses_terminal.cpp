#include "curses_terminal.h"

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
#include <string_view>
#include <vector>

#include "utf8.h"

namespace vanto {

namespace {

// Long enough to tell an escape sequence from a lone Escape, short enough not to be felt.
constexpr int kEscapeDelayMs = 25;
constexpr int kTypeaheadPauseMs = 500;
constexpr int kInputGoneStatus = 1;

// DECSCUSR styles: PC text cursors blink, and the PC shows insert mode as a bigger cursor.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

constexpr int kCgaColours = 16;
constexpr int kBackgrounds = 8;
constexpr int kBrightBit = 8;

// CGA numbers its colours blue-green-red, the ANSI/curses order is red-green-blue.
constexpr std::array<short, 8> kCursesColourOfCga{COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                  COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                  COLOR_YELLOW, COLOR_WHITE};

struct CodeKey {
  int code;
  Key key;
};

// The curses key codes ncurses names itself. KEY_FIND and KEY_SELECT are what some terminal
// descriptions call the Home and End keys of the editing block.
const std::array kCursesKeys{
    CodeKey{KEY_ENTER, keys::kEnter},  CodeKey{KEY_BACKSPACE, keys::kBackspace},
    CodeKey{KEY_UP, keys::kUp},        CodeKey{KEY_DOWN, keys::kDown},
    CodeKey{KEY_LEFT, keys::kLeft},    CodeKey{KEY_RIGHT, keys::kRight},
    CodeKey{KEY_HOME, keys::kHome},    CodeKey{KEY_FIND, keys::kHome},
    CodeKey{KEY_END, keys::kEnd},      CodeKey{KEY_SELECT, keys::kEnd},
    CodeKey{KEY_PPAGE, keys::kPageUp}, CodeKey{KEY_NPAGE, keys::kPageDown},
    CodeKey{KEY_IC, keys::kInsert},    CodeKey{KEY_DC, keys::kDelete},
    CodeKey{KEY_F(1), Key::scan(59)},  CodeKey{KEY_F(2), Key::scan(60)},
    CodeKey{KEY_F(3), Key::scan(61)},  CodeKey{KEY_F(4), Key::scan(62)},
    CodeKey{KEY_F(5), Key::scan(63)},  CodeKey{KEY_F(6), Key::scan(64)},
    CodeKey{KEY_F(7), Key::scan(65)},  CodeKey{KEY_F(8), Key::scan(66)},
    CodeKey{KEY_F(9), Key::scan(67)},  CodeKey{KEY_F(10), Key::scan(68)},
    CodeKey{KEY_F(11), keys::kF11},    CodeKey{KEY_F(12), keys::kF12},
};

struct CapabilityKey {
  const char* capability;
  Key key;
};

// Ctrl with an arrow has only extended terminfo names; ncurses gives each a code at start-up.
const std::array kExtendedCapabilities{
    CapabilityKey{"kLFT5", keys::kCtrlLeft},
    CapabilityKey{"kRIT5", keys::kCtrlRight},
    CapabilityKey{"kEND5", keys::kCtrlEnd},
    CapabilityKey{"kHOM5", keys::kCtrlHome},
};

struct SequenceKey {
  std::string_view afterEscape;
  Key key;
};

// Sequences that reach us undecoded when the terminal description lacks them: xterm and tmux
// style (what tmux sends whatever TERM says), VT220 style and rxvt style.
constexpr std::array kRawSequences{
    SequenceKey{"[A", keys::kUp},          SequenceKey{"[B", keys::kDown},
    SequenceKey{"[C", keys::kRight},       SequenceKey{"[D", keys::kLeft},
    SequenceKey{"OA", keys::kUp},          SequenceKey{"OB", keys::kDown},
    SequenceKey{"OC", keys::kRight},       SequenceKey{"OD", keys::kLeft},
    SequenceKey{"[H", keys::kHome},        SequenceKey{"[F", keys::kEnd},
    SequenceKey{"OH", keys::kHome},        SequenceKey{"OF", keys::kEnd},
    SequenceKey{"[1~", keys::kHome},       SequenceKey{"[4~", keys::kEnd},
    SequenceKey{"[7~", keys::kHome},       SequenceKey{"[8~", keys::kEnd},
    SequenceKey{"[2~", keys::kInsert},     SequenceKey{"[3~", keys::kDelete},
    SequenceKey{"[5~", keys::kPageUp},     SequenceKey{"[6~", keys::kPageDown},
    SequenceKey{"OP", Key::scan(59)},      SequenceKey{"OQ", Key::scan(60)},
    SequenceKey{"OR", Key::scan(61)},      SequenceKey{"OS", Key::scan(62)},
    SequenceKey{"[11~", Key::scan(59)},    SequenceKey{"[12~", Key::scan(60)},
    SequenceKey{"[13~", Key::scan(61)},    SequenceKey{"[14~", Key::scan(62)},
    SequenceKey{"[15~", Key::scan(63)},    SequenceKey{"[17~", Key::scan(64)},
    SequenceKey{"[18~", Key::scan(65)},    SequenceKey{"[19~", Key::scan(66)},
    SequenceKey{"[20~", Key::scan(67)},    SequenceKey{"[21~", Key::scan(68)},
    SequenceKey{"[23~", keys::kF11},       SequenceKey{"[24~", keys::kF12},
    SequenceKey{"[1;5D", keys::kCtrlLeft}, SequenceKey{"[1;5C", keys::kCtrlRight},
    SequenceKey{"[1;5F", keys::kCtrlEnd},  SequenceKey{"[1;5H", keys::kCtrlHome},
    SequenceKey{"[4;5~", keys::kCtrlEnd},  SequenceKey{"[1;5~", keys::kCtrlHome},
    SequenceKey{"Od", keys::kCtrlLeft},    SequenceKey{"Oc", keys::kCtrlRight},
    SequenceKey{"[8^", keys::kCtrlEnd},    SequenceKey{"[7^", keys::kCtrlHome},
};
constexpr std::size_t kLongestSequence = 8;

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

constexpr std::array kEndingSignals{SIGTERM, SIGHUP, SIGINT};
constexpr std::array kCrashSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void writeAll(const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t written = ::write(STDOUT_FILENO, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

extern "C" void restoreTerminalAndDie(int signalNumber) {
  int savedErrno = errno;
  if (gRestore.active != 0) {
    writeAll(gRestore.sequence.data(), gRestore.length);
    if (gRestore.cursorStyleChanged != 0) {
      writeAll(gRestore.cursorStyleReset.data(), gRestore.cursorStyleResetLength);
    }
    if (gRestore.haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.shellModes);
    gRestore.active = 0;
  }
  errno = savedErrno;
  // SA_RESETHAND put the default action back and SA_NODEFER lets it act at once, so the
  // process ends the way the signal meant: 128 + signal for the shell, a core for a crash.
  raise(signalNumber);
}

void installSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = restoreTerminalAndDie;
  sigemptyset(&action.sa_mask);
  action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  for (int signalNumber : kEndingSignals) sigaction(signalNumber, &action, nullptr);
  for (int signalNumber : kCrashSignals) sigaction(signalNumber, &action, nullptr);
}

void removeSignalHandlers() {
  for (int signalNumber : kEndingSignals) signal(signalNumber, SIG_DFL);
  for (int signalNumber : kCrashSignals) signal(signalNumber, SIG_DFL);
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
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    append(gRestore.sequence, gRestore.length, capability(name));
  }
  gRestore.cursorStyleResetLength = 0;
  append(gRestore.cursorStyleReset, gRestore.cursorStyleResetLength, cursorStyleReset);
}

bool isLetter(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The locale's character set tells whether the terminal speaks UTF-8. Only the character type
// is taken from the locale, so that numbers and messages stay as in the C locale.
TextEncoding localeTextEncoding() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return TextEncoding::Bytes;
  return std::string_view(nl_langinfo(CODESET)) == "UTF-8" ? TextEncoding::Utf8
                                                           : TextEncoding::Bytes;
}

std::string tooSmallMessage() {
  return "VANTO needs a terminal of at least " + std::to_string(kScreenColumns) + "x" +
         std::to_string(kScreenRows) + "; this one is " + std::to_string(COLS) + "x" +
         std::to_string(LINES) + ". Please enlarge it.";
}

// The curses attributes of every CGA foreground on every background, indexed by
// background * 16 + foreground. Needs start_color to have been called where colours exist.
std::vector<unsigned long> buildColourAttributes() {
  std::vector<unsigned long> attributes(static_cast<std::size_t>(kCgaColours * kBackgrounds));
  auto at = [&attributes](int background, int foreground) -> unsigned long& {
    return attributes[static_cast<std::size_t>(background * kCgaColours + foreground)];
  };
  if (!has_colors()) {
    for (int background = 0; background < kBackgrounds; ++background) {
      for (int foreground = 0; foreground < kCgaColours; ++foreground) {
        if ((foreground & kBrightBit) != 0) at(background, foreground) |= A_BOLD;
        if (background != 0) at(background, foreground) |= A_REVERSE;
      }
    }
    return attributes;
  }
  bool sixteen = COLORS >= kCgaColours;
  int foregrounds = sixteen ? kCgaColours : kCgaColours / 2;
  int combinations = foregrounds * kBackgrounds;
  // With too few pairs for every combination, pair 0 (which cannot be redefined but shows
  // white on black on such terminals) stands in for the commonest one, 7 on 0.
  bool usePairZero = COLOR_PAIRS <= combinations;
  // curses falls back to pair 0 after every update; as the terminal's own colours that costs
  // a short reset instead of two colour settings per typed key. Only where no cell uses it.
  if (!usePairZero) use_default_colors();
  constexpr int kWhiteOnBlack = 7;
  auto cursesColour = [](int cga) {
    return static_cast<short>(kCursesColourOfCga[static_cast<std::size_t>(cga & 7)] +
                              ((cga & kBrightBit) != 0 ? kBrightBit : 0));
  };
  for (int background = 0; background < kBackgrounds; ++background) {
    for (int foreground = 0; foreground < kCgaColours; ++foreground) {
      int shownForeground = sixteen ? foreground : foreground & 7;
      int index = background * foregrounds + shownForeground;
      int pair = usePairZero ? (index - kWhiteOnBlack + combinations) % combinations : index + 1;
      if (pair >= COLOR_PAIRS) pair = 0;
      if (pair != 0) {
        init_pair(static_cast<short>(pair), cursesColour(shownForeground),
                  cursesColour(background));
      }
      at(background, foreground) = COLOR_PAIR(pair);
      // Without the bright colours, bold is how terminals show a bright foreground.
      if (!sixteen && (foreground & kBrightBit) != 0) at(background, foreground) |= A_BOLD;
    }
  }
  return attributes;
}

}  // namespace

CursesTerminal::CursesTerminal() {
  if (gTerminalExists) std::abort();  // the process has one terminal and one set of handlers
  gTerminalExists = true;

  gRestore.haveShellModes = tcgetattr(STDIN_FILENO, &gRestore.shellModes) == 0;
  // Before initscr: curses chooses how to write characters by the locale it finds.
  encoding_ = localeTextEncoding();
  initscr();
  raw();  // Ctrl+C must reach the line editor as a key, not as SIGINT
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  if (has_colors()) start_color();

  for (const auto& entry : kExtendedCapabilities) {
    if (const char* sequence = capability(entry.capability)) {
      int code = key_defined(sequence);
      if (code > 0) extendedKeys_.emplace_back(code, entry.key);
    }
  }

  const char* resetCursorStyle = nullptr;
  if (const char* style = capability("Ss")) {
    setCursorStyle_ = style;
    resetCursorStyle = capability("Se");
  }
  prepareRestore(resetCursorStyle);

  colourAttributes_ = buildColourAttributes();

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
  return LINES >= kScreenRows && COLS >= kScreenColumns;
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
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = image_.at({row, column});
      Attribute attribute = cell.attribute;
      auto colours = colourAttributes_[static_cast<std::size_t>(
          attribute.background() * kCgaColours + attribute.foreground())];
      if (attribute.blink()) colours |= A_BLINK;
      // The bottom-right cell is stored even though curses reports that the cursor could not
      // move on from it.
      if (cell.character < 0x80) {
        // Only printable ASCII is drawn as itself: curses would spell control bytes out in
        // several cells and push the rest of the row out of place.
        chtype shown = isShownAsItself(cell.character, encoding_) ? cell.character : '?';
        mvwaddch(stdscr, row - 1, column - 1, shown | static_cast<chtype>(colours));
        continue;
      }
      std::array<wchar_t, 2> text{
          static_cast<wchar_t>(isShownAsItself(cell.character, encoding_) ? cell.character : U'?'),
          L'\0'};
      cchar_t wide{};
      setcchar(&wide, text.data(), static_cast<attr_t>(colours & ~A_COLOR),
               static_cast<short>(PAIR_NUMBER(static_cast<int>(colours))), nullptr);
      mvwadd_wch(stdscr, row - 1, column - 1, &wide);
    }
  }
  if (image_.cursorShape != CursorShape::Hidden) {
    int column = std::clamp(image_.cursor.column, 1, kScreenColumns);
    int row = std::clamp(image_.cursor.row, 1, kScreenRows);
    wmove(stdscr, row - 1, column - 1);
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
    if (style != nullptr) writeAll(style, std::strlen(style));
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
  // Broken at blanks so that words stay whole in however narrow a window.
  std::string message = tooSmallMessage();
  int row = 0;
  std::size_t start = 0;
  auto width = static_cast<std::size_t>(std::max(COLS, 1));
  while (start < message.size() && row < LINES) {
    std::size_t length = std::min(width, message.size() - start);
    if (start + length < message.size()) {
      std::size_t blank = message.rfind(' ', start + length);
      if (blank != std::string::npos && blank > start) length = blank - start;
    }
    mvwaddnstr(stdscr, row, 0, message.c_str() + start, static_cast<int>(length));
    start += length;
    while (start < message.size() && message[start] == ' ') ++start;
    ++row;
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
    if (fits() && !heldKeys_.empty()) {
      Key key = heldKeys_.front();
      heldKeys_.pop_front();
      return key;
    }
    // Blocking in getch is what keeps the process idle while the user thinks.
    wtimeout(stdscr, -1);
    errno = 0;
    int code = wgetch(stdscr);
    if (code == ERR) {
      if (errno == EINTR) continue;
      // End of input: no key can ever come, and waiting on would spin.
      exitProcess(kInputGoneStatus);
    }
    if (code == KEY_RESIZE) {
      redrawAfterResize();
      continue;
    }
    Key key = decode(code);
    if (!fits()) {
      heldKeys_.push_back(key);
      continue;
    }
    return key;
  }
}

Key CursesTerminal::decode(int code) {
  if (code == '\r' || code == '\n') return keys::kEnter;
  if (code == 127 || code == '\b') return keys::kBackspace;
  if (code == 27) return decodeEscape();
  if (code == 0) return keys::kUnknown;
  if (code > 0 && code < 0x80) return Key::of(static_cast<char32_t>(code));
  if (code < 0x100) return decodeMultibyte(code);
  for (const auto& entry : kCursesKeys) {
    if (entry.code == code) return entry.key;
  }
  for (const auto& [extendedCode, key] : extendedKeys_) {
    if (extendedCode == code) return key;
  }
  return keys::kUnknown;
}

Key CursesTerminal::decodeEscape() {
  // Curses has already waited the escape delay for a sequence it knows, so whatever belongs to
  // this Escape is queued by now.
  wtimeout(stdscr, 0);
  int next = wgetch(stdscr);
  if (next == ERR) return keys::kEscape;
  if (next == 27) {
    ungetch(next);
    return keys::kEscape;
  }
  if (next == '[' || next == 'O') {
    std::string sequence(1, static_cast<char>(next));
    wtimeout(stdscr, kEscapeDelayMs);
    // Parameter and intermediate bytes, then one final byte; an SS3 sequence has only the final.
    while (sequence.size() < kLongestSequence) {
      int byte = wgetch(stdscr);
      if (byte == ERR || byte >= 0x80) return keys::kUnknown;
      sequence += static_cast<char>(byte);
      bool final = byte >= 0x40 || next == 'O';
      if (final) break;
    }
    for (const auto& entry : kRawSequences) {
      if (entry.afterEscape == sequence) return entry.key;
    }
    return keys::kUnknown;
  }
  if (isLetter(next)) return altLetter(static_cast<char>(next)).value_or(keys::kUnknown);
  if (next >= 0x80 && next < 0x100) decodeMultibyte(next);
  return keys::kUnknown;
}

Key CursesTerminal::decodeMultibyte(int lead) {
  // A character typed outside ASCII is one key, however many bytes UTF-8 spends on it; without
  // a UTF-8 locale it is a key the programs do not know.
  wtimeout(stdscr, kEscapeDelayMs);
  std::string bytes(1, static_cast<char>(lead));
  std::size_t length = utf8Length(static_cast<unsigned char>(lead));
  while (bytes.size() < length) {
    int byte = wgetch(stdscr);
    if (byte == ERR) return keys::kUnknown;
    if (byte < 0x80 || byte >= 0xC0) {
      ungetch(byte);
      return keys::kUnknown;
    }
    bytes += static_cast<char>(byte);
  }
  auto decoded = decodeUtf8(bytes);
  if (encoding_ != TextEncoding::Utf8 || !decoded) return keys::kUnknown;
  return Key::of(decoded->character);
}

void CursesTerminal::bell() {
  beep();
}

void CursesTerminal::pauseAndDiscardTypeahead() {
  wnoutrefresh(stdscr);
  doupdate();
  napms(kTypeaheadPauseMs);
  flushinp();
  heldKeys_.clear();
}

void CursesTerminal::release() {
  endwin();
  if (gRestore.cursorStyleChanged != 0) {
    writeAll(gRestore.cursorStyleReset.data(), gRestore.cursorStyleResetLength);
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
  execv(path.c_str(), arguments.data());
  int error = errno;
  resume();
  return error;
}

void CursesTerminal::exitProcess(int status) {
  release();
  removeSignalHandlers();
  std::exit(status);
}

}  // namespace vanto
