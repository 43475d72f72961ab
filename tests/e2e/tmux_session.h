// Runs a program in a tmux session of its own and reads its screen back, colours and all.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vanto::e2e {

// The colour of a cell that no SGR sequence set: the terminal's own default.
inline constexpr int kDefaultColour = -1;
inline constexpr std::chrono::milliseconds kScreenTimeout{10'000};

// One cell as tmux holds it; colours as CGA numbers (0 black, 1 blue, ... 15 bright white),
// the way the programs name them, so tests compare them directly.
struct PaneCell {
  char32_t character = U' ';
  int foreground = kDefaultColour;
  int background = kDefaultColour;
  bool bold = false;
  bool blink = false;
};

// A captured pane, rows and columns counted from 1 as the programs count them.
class PaneScreen {
 public:
  PaneScreen(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const PaneCell& at(int row, int column) const;
  PaneCell& at(int row, int column);

  // Every column of the row, characters outside ASCII shown as '?'.
  std::string rowText(int row) const;
  // All rows in UTF-8, trailing blanks cut, one line each: for failure messages.
  std::string text() const;
  // The words of the whole screen joined by single blanks, for texts wrapped to the width.
  std::string flowingText() const;
  bool contains(std::string_view text) const;

 private:
  int rows_;
  int columns_;
  std::vector<PaneCell> cells_;
};

// The row's characters in UTF-8 from the column on, trailing blanks cut.
std::string textFrom(const PaneScreen& screen, int row, int column = 1);

// Reads the output of "capture-pane -p -e" into cells.
PaneScreen parseCapture(std::string_view capture, int rows, int columns);

struct CursorPlace {
  int row = 0;
  int column = 0;
  bool visible = false;
  friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

// A detached tmux server on a socket of its own, with one pane running the command. The pane
// stays after the program ends so its exit status can be read. The server goes with the object.
class TmuxSession {
 public:
  struct Options {
    std::vector<std::string> command;  // run directly, no shell in between
    std::filesystem::path workingDirectory;
    std::vector<std::string> environment;  // NAME=value, added to the pane's environment
    int columns = 80;
    int rows = 25;
    // The pane's locale (LC_ALL), whatever the tests run under: the kit's text follows it.
    std::string locale = "C";
  };

  // Whether a tmux binary can be run at all.
  static bool available();

  explicit TmuxSession(const Options& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Types the text as it stands: no key names, no special meaning of any byte.
  void type(std::string_view text);
  // Presses keys by tmux name: "Left", "C-Left", "Enter", "Escape", "F5", "BSpace", "DC", ...
  void press(const std::vector<std::string>& keyNames);
  void press(const std::string& keyName) { press(std::vector<std::string>{keyName}); }
  void resize(int columns, int rows);

  PaneScreen capture() const;
  CursorPlace cursor() const;
  // Whether the pane shows the terminal's alternate screen, as full-screen programs use it.
  bool alternateScreen() const;
  // The cursor and the screen, for the message of a check that failed.
  std::string failureScreen() const;
  // Polls the screen until it satisfies ready; the screen that did, or nothing at the timeout.
  std::optional<PaneScreen> waitFor(const std::function<bool(const PaneScreen&)>& ready,
                                    std::chrono::milliseconds timeout = kScreenTimeout) const;
  std::optional<PaneScreen> waitForText(std::string_view text,
                                        std::chrono::milliseconds timeout = kScreenTimeout) const;
  // Polls the screen until the row, from the column on, starts with the text (in UTF-8).
  std::optional<PaneScreen> waitForTextAt(int row, int column, std::string_view text,
                                          std::chrono::milliseconds timeout = kScreenTimeout) const;
  // Polls the cursor until it stands at the place (and visibility) given.
  bool waitForCursor(CursorPlace place, std::chrono::milliseconds timeout = kScreenTimeout) const;

  // How many times the pane has rung the bell so far; bells close together may count as one.
  int bells() const;
  // Polls the bell count until it is above the count before.
  bool waitForBell(int before, std::chrono::milliseconds timeout = kScreenTimeout) const;

  // The process id of the program the pane runs.
  int panePid() const;
  // The exit status once the program has ended (128 + n for signal n); nothing while it runs.
  std::optional<int> exitStatus() const;
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = kScreenTimeout) const;
  // Presses the key again and again, each time giving done a moment to hold: keys typed during
  // the fatal stop's pause are thrown away, so the first ones may not count. Whether it held.
  bool pressUntil(const std::function<bool(std::chrono::milliseconds moment)>& done,
                  const std::string& keyName = "x");
  // Presses until the pane's program exits; its exit status, or nothing.
  std::optional<int> pressUntilExit();

 private:
  std::string tmux(std::vector<std::string> arguments) const;
  std::string display(const std::string& format) const;

  std::string socket_;
  int serverPid_ = 0;
  int columns_;
  int rows_;
};

}  // namespace vanto::e2e
