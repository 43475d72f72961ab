#include "tmux_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "text/utf8.h"

extern char** environ;

namespace vanto::e2e {

namespace {

// A pause between polls matters because each poll starts at least one tmux client process.
constexpr std::chrono::milliseconds kPollInterval{25};
constexpr std::string_view kSessionName = "vanto";
// The status shells also give for a command not found; here it makes a missing tmux look like any
// other failed run.
constexpr int kExecFailed = 127;
// Together with the moment below this bounds pressUntil: 50 presses of 200 ms each is about 10
// seconds, plus the time the tmux calls take.
constexpr int kPressesUntilDone = 50;
constexpr std::chrono::milliseconds kMomentAfterPress{200};

struct ProcessResult {
  int status = -1;  // exit status, or -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// The tmux client must not believe it runs inside another tmux, or it would refuse or attach
// to the wrong server when the tests themselves run in tmux.
std::vector<std::string> clientEnvironment() {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view variable = *entry;
    if (variable.starts_with("TMUX=") || variable.starts_with("TMUX_PANE=")) continue;
    result.emplace_back(variable);
  }
  return result;
}

// Runs the program with exactly these arguments (found on PATH, no shell involved, so nothing
// a test types can be taken as shell syntax) and collects what it prints.
ProcessResult run(const std::vector<std::string>& arguments) {
  // All that the child needs is built before the fork, so that between fork and exec it does no
  // allocation here. The pointer arrays only borrow from arguments and environment, which must
  // therefore stay unchanged until then.
  std::vector<std::string> environment = clientEnvironment();
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  std::array<int, 2> outPipe{};
  std::array<int, 2> errPipe{};
  // Close-on-exec keeps the pipe ends out of the program started, and out of others that another
  // thread may start; a stray write end would hold back end of file. The copies dup2 makes do not
  // carry the flag, so the child keeps its output.
  if (pipe2(outPipe.data(), O_CLOEXEC) != 0 || pipe2(errPipe.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }
  pid_t child = fork();
  if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (child == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    execvpe(argv[0], argv.data(), envp.data());
    // Reached only when exec failed. _exit skips the exit handlers and the buffered output copied
    // from the parent, which plain exit would run and flush a second time.
    _exit(kExecFailed);
  }
  // The parent must give up its own write ends, or the reads below would never see end of file and
  // the loop would not finish.
  close(outPipe[1]);
  close(errPipe[1]);

  ProcessResult result;
  // Both pipes are drained together so that neither can fill up and stall the child.
  std::array<pollfd, 2> fds{pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
  // Same order as fds, so index i picks both the pipe and the string it fills.
  std::array<std::string*, 2> sinks{&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // poll ignores negative descriptors, which is how a finished pipe drops out. Anything
      // reported, a hang-up included, leads to a read, so that output still in the pipe is
      // collected before end of file.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      std::array<char, 4096> buffer{};
      ssize_t got = read(fds[i].fd, buffer.data(), buffer.size());
      if (got > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  // Only after the draining, since a child blocked on a full pipe would never end. An interrupted
  // wait is tried again.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal keeps the status -1, which callers count as failure because they
  // test for 0.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

// The process id keeps test programs running side by side apart, and the counter keeps the
// sessions within one program apart.
std::string uniqueSocketName() {
  static std::atomic<int> counter{0};
  return "vanto-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// ANSI and CGA order the three primaries oppositely; the mapping is its own inverse.
int cgaOfAnsi(int ansi) {
  static constexpr std::array<int, 8> kCga{0, 4, 2, 6, 1, 5, 3, 7};
  return kCga[static_cast<std::size_t>(ansi & 7)] | (ansi & 8);
}

// A 256-colour index as a CGA number when it is one of the 16 basic colours; other indexes
// are kept as they are (16 and up), which no CGA number equals.
int cgaOfIndex(int index) {
  return index < 16 ? cgaOfAnsi(index) : index;
}
// One past the highest colour index, 255, so a true colour cannot be mistaken for an indexed one.
constexpr int kTrueColour = 256;

// The attributes in force while a capture is read; each character parsed takes a copy of them into
// its cell.
struct Pen {
  int foreground = kDefaultColour;
  int background = kDefaultColour;
  bool bold = false;
  bool blink = false;
};

// Applies the numbers between "ESC [" and "m" from left to right. For example "1;38;5;12" sets
// bold, then makes the foreground index 12, which is CGA 9. An empty number counts as 0, so an
// empty list resets the pen.
void applySgr(std::string_view parameters, Pen& pen) {
  std::vector<int> codes;
  std::string number;
  for (char c : parameters) {
    if (c == ';' || c == ':') {
      codes.push_back(number.empty() ? 0 : std::stoi(number));
      number.clear();
    } else if (c >= '0' && c <= '9') {
      number += c;
    }
  }
  codes.push_back(number.empty() ? 0 : std::stoi(number));

  for (std::size_t i = 0; i < codes.size(); ++i) {
    int code = codes[i];
    // Moves i past the numbers it uses, or the loop would take them for codes of their own: in
    // "38;5;1" the 5 would turn on blinking and the 1 bold.
    auto extendedColour = [&]() {
      // 38;5;n is an index; 38;2;r;g;b a true colour, which has no CGA number.
      if (i + 2 < codes.size() && codes[i + 1] == 5) {
        i += 2;
        return cgaOfIndex(codes[i]);
      }
      if (i + 4 < codes.size() && codes[i + 1] == 2) {
        i += 4;
        return kTrueColour;
      }
      return kDefaultColour;
    };
    if (code == 0) {
      pen = Pen{};
    } else if (code == 1) {
      pen.bold = true;
    } else if (code == 22) {
      pen.bold = false;
    } else if (code == 5 || code == 6) {
      pen.blink = true;
    } else if (code == 25) {
      pen.blink = false;
    } else if (code >= 30 && code <= 37) {
      pen.foreground = cgaOfAnsi(code - 30);
    } else if (code == 38) {
      pen.foreground = extendedColour();
    } else if (code == 39) {
      pen.foreground = kDefaultColour;
    } else if (code >= 40 && code <= 47) {
      pen.background = cgaOfAnsi(code - 40);
    } else if (code == 48) {
      pen.background = extendedColour();
    } else if (code == 49) {
      pen.background = kDefaultColour;
    } else if (code >= 90 && code <= 97) {
      // The bright range maps onto ANSI 8 to 15: code 94 is 94 - 90 + 8 = 12, which is CGA 9.
      pen.foreground = cgaOfAnsi(code - 90 + 8);
    } else if (code >= 100 && code <= 107) {
      pen.background = cgaOfAnsi(code - 100 + 8);
    }
  }
}

// The character of the UTF-8 bytes at text[i], i moved past them; a byte that starts no
// well-formed character stands for itself, so that a test sees it rather than losing it.
char32_t nextCharacter(std::string_view text, std::size_t& i) {
  if (auto decoded = decodeUtf8(text.substr(i))) {
    i += decoded->length;
    return decoded->character;
  }
  return static_cast<unsigned char>(text[i++]);
}

}  // namespace

PaneScreen::PaneScreen(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

// Counts from 1 as terminals do, while the cells lie row after row from 0: with 80 columns, row 2,
// column 1 is cell 80. Places outside throw, so a wrong test position cannot read a neighbouring
// row.
const PaneCell& PaneScreen::at(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) {
    throw std::out_of_range("no cell at row " + std::to_string(row) + ", column " +
                            std::to_string(column));
  }
  return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
}

// Shares the range check of the const version; casting const away is valid because this object is
// not const here.
PaneCell& PaneScreen::at(int row, int column) {
  return const_cast<PaneCell&>(std::as_const(*this).at(row, column));
}

// Gives exactly one byte for each column, so offset n is column n + 1 and callers can use substr
// by column. That is why characters outside printable ASCII become '?' instead of UTF-8.
std::string PaneScreen::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    char32_t c = at(row, column).character;
    text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  return text;
}

// Meant for reading, unlike rowText: characters stay as UTF-8 and trailing blanks go, so offsets
// no longer equal columns.
std::string PaneScreen::text() const {
  std::string result;
  for (int row = 1; row <= rows_; ++row) result += textFrom(*this, row) + "\n";
  return result;
}

// Joins the words with single blanks, so a message that wraps between words reads as one line; a
// word cut by the row end comes out as two.
std::string PaneScreen::flowingText() const {
  std::istringstream words(text());
  std::string result;
  for (std::string word; words >> word;) result += (result.empty() ? "" : " ") + word;
  return result;
}

// Searches row by row, so a text that runs on into the next row is not found.
bool PaneScreen::contains(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row) {
    if (rowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

std::string textFrom(const PaneScreen& screen, int row, int column) {
  std::string text;
  for (int c = column; c <= screen.columns(); ++c) appendUtf8(text, screen.at(row, c).character);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Walks the capture once, treating each character as one column wide. The pen is not reset at a
// newline, so a colour set on one row holds on the next until a sequence changes it. Cells that
// the capture does not reach keep their default value.
PaneScreen parseCapture(std::string_view capture, int rows, int columns) {
  PaneScreen screen(rows, columns);
  Pen pen;
  int row = 1;
  int column = 1;
  std::size_t i = 0;
  while (i < capture.size()) {
    char c = capture[i];
    if (c == '\n') {
      ++row;
      column = 1;
      ++i;
      continue;
    }
    if (c == '\x1b') {
      ++i;
      if (i < capture.size() && capture[i] == '[') {
        // Parameters run up to the first byte from 0x40 to 0x7E, which names the sequence. Only
        // "m" changes the pen; others are skipped whole so that their digits do not land in cells.
        // If the capture ends first, i passes the end and the loop stops.
        std::size_t end = i + 1;
        while (end < capture.size() && (capture[end] < 0x40 || capture[end] > 0x7E)) ++end;
        if (end < capture.size() && capture[end] == 'm') {
          applySgr(capture.substr(i + 1, end - i - 1), pen);
        }
        i = end + 1;
      } else if (i < capture.size() && capture[i] == ']') {
        // An operating system command runs to BEL or to ESC backslash.
        std::size_t end = capture.find_first_of("\a\x1b", i);
        i = end == std::string_view::npos ? capture.size() : end + (capture[end] == '\x1b' ? 2 : 1);
      } else if (i < capture.size() && (capture[i] == '(' || capture[i] == ')')) {
        // A character set choice such as "ESC ( B" has one more byte after the bracket, which must
        // not show up as a letter.
        i += 2;
      } else {
        ++i;
      }
      continue;
    }
    char32_t character = nextCharacter(capture, i);
    // Characters beyond the expected size are dropped, since at() would throw for them.
    if (row <= rows && column <= columns) {
      screen.at(row, column) =
          PaneCell{character, pen.foreground, pen.background, pen.bold, pen.blink};
    }
    ++column;
  }
  return screen;
}

// Asking for the version needs no server. When tmux is not on PATH the child ends with
// kExecFailed, so this gives false.
bool TmuxSession::available() {
  return run({"tmux", "-V"}).status == 0;
}

// The empty configuration file keeps the user's own tmux settings out of the tests. Each lone ";"
// is an argument that separates tmux commands; no shell sees it.
TmuxSession::TmuxSession(const Options& options)
    : socket_(uniqueSocketName()), columns_(options.columns), rows_(options.rows) {
  // Options first, in the same server start, so that the pane is born with them: the status
  // line off (all rows belong to the program), the pane kept after the program ends, and each
  // bell counted as tmux notices it (several rung before it looks again count as one).
  std::vector<std::string> arguments{"-f",
                                     "/dev/null",
                                     "start-server",
                                     ";",
                                     "set",
                                     "-g",
                                     "default-terminal",
                                     "tmux-256color",
                                     ";",
                                     "set",
                                     "-g",
                                     "status",
                                     "off",
                                     ";",
                                     "set",
                                     "-g",
                                     "remain-on-exit",
                                     "on",
                                     ";",
                                     "set",
                                     "-g",
                                     "@bells",
                                     "0",
                                     ";",
                                     "set-hook",
                                     "-g",
                                     "alert-bell",
                                     "set -gF @bells \"#{e|+:#{@bells},1}\"",
                                     ";",
                                     "set",
                                     "-g",
                                     "default-size",
                                     std::to_string(columns_) + "x" + std::to_string(rows_),
                                     ";",
                                     "new-session",
                                     "-d",
                                     "-s",
                                     std::string(kSessionName),
                                     "-x",
                                     std::to_string(columns_),
                                     "-y",
                                     std::to_string(rows_),
                                     "-c",
                                     options.workingDirectory.string()};
  arguments.push_back("-e");
  arguments.push_back("LC_ALL=" + options.locale);
  for (const auto& variable : options.environment) {
    arguments.push_back("-e");
    arguments.push_back(variable);
  }
  // Ends tmux's own options, so that words of the command that begin with a dash are passed on to
  // the program.
  arguments.push_back("--");
  arguments.insert(arguments.end(), options.command.begin(), options.command.end());
  tmux(std::move(arguments));
  // Kept for exitStatus, which signals the server directly.
  serverPid_ = std::stoi(display("#{pid}"));
}

TmuxSession::~TmuxSession() {
  // Uses run() and ignores the status: tmux() would throw if the server were already gone, and an
  // exception leaving a destructor ends the test program.
  run({"tmux", "-L", socket_, "kill-server"});
}

std::string TmuxSession::tmux(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), {"tmux", "-L", socket_});
  ProcessResult result = run(arguments);
  // The exception carries the whole command and what tmux printed as its error, so a failed test
  // shows which request was refused.
  if (result.status != 0) {
    std::string command;
    for (const auto& argument : arguments) command += " " + argument;
    throw std::runtime_error("tmux failed (status " + std::to_string(result.status) +
                             "):" + command + "\n" + result.err);
  }
  return result.out;
}

std::string TmuxSession::display(const std::string& format) const {
  std::string out = tmux({"display-message", "-p", "-t", std::string(kSessionName), format});
  // tmux ends the answer with a newline, which would spoil comparisons such as the one in
  // alternateScreen.
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

void TmuxSession::type(std::string_view text) {
  // With -l the text is sent letter by letter, so typing "Enter" gives five letters and not the
  // key; "--" allows text that begins with a dash.
  tmux({"send-keys", "-t", std::string(kSessionName), "-l", "--", std::string(text)});
}

void TmuxSession::press(const std::vector<std::string>& keyNames) {
  // Without -l tmux looks the words up as key names, so "Enter" and "Space" are single keys here.
  std::vector<std::string> arguments{"send-keys", "-t", std::string(kSessionName), "--"};
  arguments.insert(arguments.end(), keyNames.begin(), keyNames.end());
  tmux(std::move(arguments));
}

void TmuxSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", std::string(kSessionName), "-x", std::to_string(columns), "-y",
        std::to_string(rows)});
  // Updated only after tmux accepted the size, because capture() lays out its cells by these
  // numbers.
  columns_ = columns;
  rows_ = rows;
}

PaneScreen TmuxSession::capture() const {
  // -e keeps the colour sequences and -N the trailing blanks, without which coloured but empty
  // cells at the end of a row would be lost.
  return parseCapture(tmux({"capture-pane", "-p", "-e", "-N", "-t", std::string(kSessionName)}),
                      rows_, columns_);
}

bool TmuxSession::alternateScreen() const {
  return display("#{alternate_on}") == "1";
}

CursorPlace TmuxSession::cursor() const {
  // tmux counts from 0 and CursorPlace from 1: x 3 and y 11 become row 12, column 4.
  std::istringstream values(display("#{cursor_x} #{cursor_y} #{cursor_flag}"));
  CursorPlace place;
  int flag = 0;
  values >> place.column >> place.row >> flag;
  ++place.column;
  ++place.row;
  place.visible = flag != 0;
  return place;
}

std::string TmuxSession::failureScreen() const {
  // The cursor and the screen come from two separate requests, so a program still drawing may have
  // moved on between them.
  CursorPlace place = cursor();
  return "cursor at row " + std::to_string(place.row) + ", column " + std::to_string(place.column) +
         (place.visible ? "" : " (hidden)") + ", screen:\n" + capture().text();
}

// Returns the very screen that satisfied the condition, so callers can check more of it without a
// new capture. The deadline is looked at after the check, so even a zero timeout gets one try.
std::optional<PaneScreen> TmuxSession::waitFor(const std::function<bool(const PaneScreen&)>& ready,
                                               std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    PaneScreen screen = capture();
    if (ready(screen)) return screen;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::optional<PaneScreen> TmuxSession::waitForText(std::string_view text,
                                                   std::chrono::milliseconds timeout) const {
  return waitFor([text](const PaneScreen& screen) { return screen.contains(text); }, timeout);
}

std::optional<PaneScreen> TmuxSession::waitForTextAt(int row, int column, std::string_view text,
                                                     std::chrono::milliseconds timeout) const {
  return waitFor(
      [&](const PaneScreen& screen) {
        // Collects cells until there are as many bytes as in the text. A last character of several
        // bytes may overshoot that, hence the comparison of the beginning only. A text that would
        // run past the row end does not match.
        std::string shown;
        for (int c = column; c <= screen.columns() && shown.size() < text.size(); ++c) {
          appendUtf8(shown, screen.at(row, c).character);
        }
        return shown.starts_with(text);
      },
      timeout);
}

bool TmuxSession::waitForCursor(CursorPlace place, std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (cursor() == place) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

int TmuxSession::bells() const {
  return std::stoi(display("#{@bells}"));
}

// The count must be taken with bells() before the action that should ring; taken afterwards, it
// may already include the bell and the wait would time out.
bool TmuxSession::waitForBell(int before, std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (bells() > before) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

int TmuxSession::panePid() const {
  return std::stoi(display("#{pane_pid}"));
}

// Empty until the program has ended and its status is known. "0||" gives nothing, "1|0|" gives 0,
// and "1||15" gives 128 + 15 = 143, as shells report a signal.
std::optional<int> TmuxSession::exitStatus() const {
  // Fields may be empty (no status after a signal, no signal after an exit), hence the bars.
  std::string values = display("#{pane_dead}|#{pane_dead_status}|#{pane_dead_signal}");
  auto first = values.find('|');
  auto second = values.find('|', first + 1);
  if (first == std::string::npos || second == std::string::npos) {
    throw std::runtime_error("unexpected pane state: " + values);
  }
  if (values.substr(0, first) != "1") return std::nullopt;
  std::string status = values.substr(first + 1, second - first - 1);
  std::string signal = values.substr(second + 1);
  // Tested before the status, which is empty after a signal and would otherwise be taken for one
  // still to come.
  if (!signal.empty()) return 128 + std::stoi(signal);
  if (status.empty()) {
    // The pane's end was seen but not its exit status. Right after the end that is a moment's
    // delay; but tmux built with utempter can miss the SIGCHLD for good (utempter's helper has
    // a handler of its own in place for a while), leaving the program a zombie. A SIGCHLD to
    // our own server makes it collect the status.
    ::kill(serverPid_, SIGCHLD);
    return std::nullopt;
  }
  return std::stoi(status);
}

std::optional<int> TmuxSession::waitForExit(std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Tests whether there is a status, not its value, so an exit with 0 ends the wait too. Polling
    // again also picks up a status that exitStatus has just made the server collect.
    if (auto status = exitStatus()) return status;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Presses first and then asks, so the key is sent at least once. The callback is expected to wait
// up to the moment it is given; nothing else here spaces the presses out.
bool TmuxSession::pressUntil(const std::function<bool(std::chrono::milliseconds moment)>& done,
                             const std::string& keyName) {
  for (int attempt = 0; attempt < kPressesUntilDone; ++attempt) {
    press(keyName);
    if (done(kMomentAfterPress)) return true;
  }
  return false;
}

std::optional<int> TmuxSession::pressUntilExit() {
  std::optional<int> status;
  // The callback leaves its last result in status, so after the final attempt without an end the
  // caller gets an empty value.
  pressUntil(
      [&](std::chrono::milliseconds moment) { return (status = waitForExit(moment)).has_value(); });
  return status;
}

}  // namespace vanto::e2e
