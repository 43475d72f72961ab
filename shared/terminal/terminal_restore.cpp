#include "terminal/terminal_restore.h"

#include <curses.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/ending_signals.h"
#include "files/file_descriptor.h"
#include "terminal/terminfo.h"

namespace vanto {

namespace {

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
    append(gRestore.sequence, gRestore.length, terminfoString(name));
  }
  gRestore.cursorStyleResetLength = 0;
  append(gRestore.cursorStyleReset, gRestore.cursorStyleResetLength, cursorStyleReset);
}

}  // namespace

void saveShellModes() {
  gRestore.haveShellModes = tcgetattr(STDIN_FILENO, &gRestore.shellModes) == 0;
}

void restoreOnSignals(const char* cursorStyleReset) {
  prepareRestore(cursorStyleReset);
  gRestore.active = 1;
  installSignalHandlers();
}

void stopRestoringOnSignals() {
  removeSignalHandlers();
}

void noteCursorStyleChanged() {
  gRestore.cursorStyleChanged = 1;
}

void releaseTerminal() {
  endwin();
  if (gRestore.cursorStyleChanged != 0) {
    writeAll(STDOUT_FILENO, {gRestore.cursorStyleReset.data(), gRestore.cursorStyleResetLength});
    gRestore.cursorStyleChanged = 0;
  }
  gRestore.active = 0;
}

void takeTerminalBack() {
  gRestore.active = 1;
}

bool terminalTaken() {
  return gRestore.active != 0;
}

int replaceThisProcess(const std::string& path) {
  std::string name = path;
  if (auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  std::array<char*, 2> arguments{name.data(), nullptr};
  releaseTerminal();
  removeSignalHandlers();
  execv(path.c_str(), arguments.data());
  int error = errno;
  installSignalHandlers();
  return error;
}

void exitRestored(int status) {
  releaseTerminal();
  removeSignalHandlers();
  std::exit(status);
}

}  // namespace vanto
