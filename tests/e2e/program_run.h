// One run of a real kit program in tmux, in a folder of its own, through a shell that notes how
// the program ended and the terminal modes it left behind; with the steps to each of its prompts.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "screen_texts.h"
#include "temp_dir.h"
#include "tmux_session.h"

namespace vanto::e2e {

enum class Program { Restate, Ideagen, Menu };

std::string_view nameOf(Program program);

// Where the cursor waits, shown, at each line entry of the programs.
inline constexpr CursorPlace kRestateStatementEntry{12, 4, true};
// The final definition after a single statement, as toRestateFinalEntry gets there.
inline constexpr CursorPlace kRestateFinalEntry{18, 3, true};
inline constexpr CursorPlace kIdeagenProblemEntry{5, 28, true};
inline constexpr CursorPlace kIdeagenPanelEntry{20, 20, true};
// The idea entry and the menu question share the bottom row of the capture stage's window.
inline constexpr CursorPlace kIdeagenCaptureEntry{24, 3, true};
inline constexpr CursorPlace kMenuProblemEntry{21, 16, true};

// Defs as restate writes them: a problem to work on, and one that must be kept as it was.
inline constexpr std::string_view kProblemDefinition = "\"travel to work\"\r\n";
inline constexpr std::string_view kOldDefinition = "\"the old definition, kept\"\r\n";
// The menu keeps each problem's def in the problem's working folder: the first problem's here.
inline constexpr std::string_view kMenuDefinitionFile = "problem-1/def";
// What a stand-in for a program started by another leaves in the run's own folder.
inline constexpr std::string_view kStartedMarker = "started";

class ProgramRun {
 public:
  ProgramRun();
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // The program's current directory: def, the record files and the programs it starts.
  const std::filesystem::path& folder() const { return folder_; }
  void write(const std::string& name, std::string_view bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // The names in the folder, to tell that nothing was left behind.
  std::set<std::string> entries() const;

  // Puts a script in the folder, under the program's name, that only notes that it was started.
  void placeStandIn(Program program) const;
  bool standInStarted() const;

  // A tmpfs of the size mounted on the folder, which must still be empty; false when it cannot
  // be mounted (not root, or no mount rights here).
  bool mountSmallDisk(std::string_view size);
  // Fills the folder's file system until it refuses another byte.
  void fillDisk() const;

  // The locale the programs are started in; the C locale unless a test says otherwise.
  void useLocale(std::string_view locale) { locale_ = locale; }
  // Starts the program in the folder; the command prefix (setpriv ..., say) goes before it.
  // The terminal is 80 columns wide and the rows high.
  void start(Program program, const std::vector<std::string>& prefix = {}, int rows = 25);
  TmuxSession& session() { return *session_; }
  pid_t pid() const;

  std::optional<PaneScreen> waitForText(std::string_view text,
                                        std::chrono::milliseconds timeout = kScreenTimeout) const;
  bool waitForCursor(CursorPlace place) const;
  std::string failureScreen() const;

  // Waits for the program to end; its exit status (128 + n after signal n).
  std::optional<int> waitForEnd(std::chrono::milliseconds timeout = kScreenTimeout) const;
  // Presses a key again and again until the program ends (TmuxSession::pressUntil).
  std::optional<int> pressUntilEnd();
  // The terminal modes, as stty -a gave them in the pane once the program had ended.
  std::string modesAfterEnd() const;
  // The fatal stop with the error text: its message, then one key ends the program with
  // status 1 and the terminal as it was.
  void expectFatalStop(std::string_view errorText);
  // The terminal modes, the main screen and a visible cursor back as the program found them.
  void expectTerminalRestored() const;

  // The steps, each waiting for the screen it leads to.
  void toRestateStatementEntry();
  void toRestateKeyPrompt(std::string_view statement);
  void toRestateFinalEntry();
  void toIdeagenSuggestion();
  void toIdeagenPanel();
  void confirmOwnIdea();
  // The four turns of a cycle and the extra suggestion, each answered with an idea of one's own,
  // up to the key that starts the capture stage's listings; and on to its first idea entry.
  void toIdeagenListings();
  void toIdeagenCapture();
  void toMenu();
  void toMenuProblemEntry();

 private:
  vanto::test_support::TempDir root_;
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string locale_ = "C";
  std::unique_ptr<TmuxSession> session_;
};

}  // namespace vanto::e2e
