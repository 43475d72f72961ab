// The line editor, the key decoding and the terminal handling of the curses backend, driven
// through a real terminal: line_probe reads one line in tmux, the tests read the screen back.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/colours.h"
#include "programs_under_test.h"
#include "temp_dir.h"
#include "terminal_modes.h"
#include "tmux_session.h"
#include "trimmed.h"

namespace {

using vanto::kBlack;
using vanto::kBlue;
using vanto::kBrightWhite;
using vanto::kWhite;
using namespace vanto::e2e;
using vanto::test_support::fullRow;
using namespace std::chrono_literals;

constexpr int kPromptRow = 5;
constexpr int kTypingColumn = 7;  // just after "Name? "
constexpr std::string_view kPrompt = "Name? ";
constexpr std::string_view kOutputFile = "line_probe.out";

// The prompt row as it shows a line being edited.
std::string promptRow(std::string_view line) {
  return fullRow(std::string(kPrompt) + std::string(line));
}

class LineProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
  }

  // Starts the command (the probe itself unless told otherwise) and waits for the prompt.
  TmuxSession& start(std::vector<std::string> command = {lineProbe().string()}) {
    session_ = std::make_unique<TmuxSession>(
        TmuxSession::Options{std::move(command), dir_.path(), {}, 80, 25});
    auto screen = session_->waitFor(
        [](const PaneScreen& s) { return s.rowText(kPromptRow).starts_with(kPrompt); });
    EXPECT_TRUE(screen) << "no prompt came:\n" << session_->capture().text();
    return *session_;
  }

  bool waitForLine(std::string_view line, int position) {
    bool shown =
        session_
            ->waitFor([&](const PaneScreen& s) { return s.rowText(kPromptRow) == promptRow(line); })
            .has_value();
    return shown && session_->waitForCursor({kPromptRow, kTypingColumn + position, true});
  }

  std::string failureScreen() const { return session_->failureScreen(); }

  bool outputExists() const { return std::filesystem::exists(dir_.path() / kOutputFile); }
  std::string output() const { return dir_.read(std::string(kOutputFile)); }

  vanto::test_support::TempDir dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(LineProbeTest, PromptTypingAndColoursLandWhereTheProgramPutThem) {
  TmuxSession& session = start();
  PaneScreen screen = session.capture();
  EXPECT_EQ(screen.rowText(kPromptRow), promptRow(""));
  EXPECT_EQ(session.cursor(), (CursorPlace{kPromptRow, kTypingColumn, true}));
  // clearWindow painted the window, rows 1-24; row 25 keeps the start-up colours.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
      const auto& cell = screen.at(row, column);
      EXPECT_EQ(cell.foreground, row < 25 ? kBrightWhite : kWhite);
      EXPECT_EQ(cell.background, row < 25 ? kBlue : kBlack);
      EXPECT_FALSE(cell.blink);
      if (::testing::Test::HasFailure()) return;
    }
  }

  session.type("hello");
  ASSERT_TRUE(waitForLine("hello", 5)) << failureScreen();
  session.press("Enter");
  auto shown = session.waitForText("[hello]");
  ASSERT_TRUE(shown) << failureScreen();
  EXPECT_EQ(shown->rowText(kPromptRow + 1), fullRow("[hello]"));
  EXPECT_EQ(shown->at(kPromptRow + 1, 2).foreground, kBrightWhite);
  EXPECT_EQ(shown->at(kPromptRow + 1, 2).background, kBlue);
  EXPECT_FALSE(session.cursor().visible);
  EXPECT_EQ(output(), "hello\n");

  session.press("x");
  EXPECT_EQ(session.waitForExit(), 0);
}

TEST_F(LineProbeTest, EveryColourAndBlinkReachesTheTerminal) {
  struct Case {
    std::string term;
    bool sixteen;  // bright colours of their own; with 8, white made bold stands for them
  };
  // screen and linux have 8 colours and 64 pairs: one short of every combination with the
  // terminal's own colours kept.
  for (const Case& c : {Case{"tmux-256color", true}, Case{"screen", false}, Case{"linux", false}}) {
    SCOPED_TRACE("TERM=" + c.term);
    TmuxSession& session = start({"env", "TERM=" + c.term, lineProbe().string(), "palette"});
    PaneScreen screen = session.capture();
    for (int foreground = 0; foreground < 32; ++foreground) {
      SCOPED_TRACE("foreground " + std::to_string(foreground));
      const auto& cell = screen.at(1, 1 + foreground);
      bool bright = foreground % 16 >= 8;
      EXPECT_EQ(cell.character, U'F');
      EXPECT_EQ(cell.foreground, c.sixteen ? foreground % 16 : foreground % 8);
      EXPECT_EQ(cell.background, 7 - foreground % 8);
      EXPECT_EQ(cell.blink, foreground >= 16);
      EXPECT_EQ(cell.bold, !c.sixteen && bright);
    }
    for (int background = 0; background < 16; ++background) {
      SCOPED_TRACE("background " + std::to_string(background));
      const auto& cell = screen.at(1, 33 + background);
      EXPECT_EQ(cell.character, U'B');
      EXPECT_EQ(cell.foreground, c.sixteen ? kBrightWhite : kBrightWhite % 8);
      EXPECT_EQ(cell.background, background % 8);
      EXPECT_FALSE(cell.blink);
    }
  }
}

// One step of an editing case: text typed as it stands, then keys by tmux name, then the line
// and the edit position the screen must show before the next step.
struct EditStep {
  std::string text;
  std::vector<std::string> keys;
  std::string line;
  int position;
};

struct EditCase {
  std::string name;
  std::vector<EditStep> steps;
  std::string value;
};

// Named in test output by its name, not by its bytes.
void PrintTo(const EditCase& editCase, std::ostream* out) {
  *out << editCase.name;
}

class LineEditingTest : public LineProbeTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(LineEditingTest, KeysEditTheLine) {
  const EditCase& editCase = GetParam();
  start();
  for (std::size_t i = 0; i < editCase.steps.size(); ++i) {
    const EditStep& step = editCase.steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    if (!step.text.empty()) session_->type(step.text);
    if (!step.keys.empty()) session_->press(step.keys);
    ASSERT_TRUE(waitForLine(step.line, step.position))
        << "expected \"" << step.line << "\" at position " << step.position << "; "
        << failureScreen();
  }
  session_->press("Enter");
  ASSERT_TRUE(session_->waitForText("[" + editCase.value + "]")) << failureScreen();
  EXPECT_EQ(output(), editCase.value + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditingTest,
    ::testing::Values(
        EditCase{"OverwriteInTheMiddle",
                 {{"abc", {}, "abc", 3}, {"", {"Left", "Left"}, "abc", 1}, {"X", {}, "aXc", 2}},
                 "aXc"},
        EditCase{"InsertModeAndLeftEndsIt",
                 {{"abcd", {"Home", "IC"}, "abcd", 0},
                  {"X", {}, "Xabcd", 1},
                  {"", {"Left"}, "Xabcd", 0},
                  {"Y", {}, "Yabcd", 1}},
                 "Yabcd"},
        EditCase{"DeleteAndBackspace",
                 {{"abcd", {"Home", "DC"}, "bcd", 0},
                  {"", {"BSpace"}, "cd", 0},
                  {"", {"End", "BSpace"}, "c", 1}},
                 "c"},
        EditCase{"EscapeDeletesTheLine",
                 {{"abc", {}, "abc", 3}, {"", {"Escape"}, "", 0}, {"d", {}, "d", 1}},
                 "d"},
        EditCase{
            "CtrlEndCutsTheRest", {{"abcdef", {"Home", "Right", "Right", "C-End"}, "ab", 2}}, "ab"},
        EditCase{"CtrlArrowsJumpByWords",
                 {{"one two three", {"C-Left"}, "one two three", 8},
                  {"", {"C-Left"}, "one two three", 4},
                  {"", {"C-Right"}, "one two three", 8},
                  {"X", {}, "one two Xhree", 9}},
                 "one two Xhree"},
        EditCase{"TabPadsToTheNextMultipleOfEight",
                 {{"ab", {"Tab"}, "ab      ", 8}, {"c", {}, "ab      c", 9}},
                 "ab      c"},
        EditCase{"RightAtTheEndAppendsABlank",
                 {{"ab", {"Right"}, "ab ", 3}, {"c", {}, "ab c", 4}},
                 "ab c"},
        // Alt+x must arrive as one key: read as Escape and x it would leave the line "x".
        EditCase{"KeysWithoutAnActionLeaveTheLine",
                 {{"ab", {"F5", "F12", "Up", "PPage", "C-Home"}, "ab", 2},
                  {"", {"M-x"}, "ab", 2},
                  {"c", {}, "abc", 3}},
                 "abc"},
        EditCase{"CharacterOutsideAsciiIsRefused",
                 {{"a", {}, "a", 1}, {"\xC3\xA9", {}, "a", 1}, {"b", {}, "ab", 2}},
                 "ab"}),
    [](const ::testing::TestParamInfo<EditCase>& row) { return row.param.name; });

TEST_F(LineProbeTest, RejectedEntryAsksAgainBelowABlankRow) {
  TmuxSession& session = start();
  session.type("a,b");
  session.press("Enter");
  auto screen = session.waitForText("Redo from start");
  ASSERT_TRUE(screen) << failureScreen();
  EXPECT_EQ(screen->rowText(kPromptRow), promptRow("a,b"));
  EXPECT_EQ(screen->rowText(kPromptRow + 1), fullRow(""));
  EXPECT_EQ(screen->rowText(kPromptRow + 2), fullRow("Redo from start"));
  EXPECT_EQ(screen->rowText(kPromptRow + 3), promptRow(""));
  EXPECT_TRUE(session.waitForCursor({kPromptRow + 3, kTypingColumn, true})) << failureScreen();
  EXPECT_FALSE(outputExists());

  session.type("\"a,b\"");
  session.press("Enter");
  ASSERT_TRUE(session.waitForText("[a,b]")) << failureScreen();
  EXPECT_EQ(output(), "a,b\n");
}

TEST_F(LineProbeTest, CtrlCBreaksOffAndEndsAfterAKey) {
  TmuxSession& session = start();
  session.type("abc");
  ASSERT_TRUE(waitForLine("abc", 3)) << failureScreen();
  session.press("C-c");
  auto screen = session.waitForText("Hit any key to return to system");
  ASSERT_TRUE(screen) << failureScreen();
  EXPECT_EQ(screen->rowText(kPromptRow), promptRow("abc*Break*"));
  EXPECT_EQ(screen->rowText(kPromptRow + 1), fullRow("Hit any key to return to system"));
  EXPECT_FALSE(session.cursor().visible);

  EXPECT_EQ(session.pressUntilExit(), 130) << "as the interrupt signal would have ended it";
  EXPECT_FALSE(outputExists());
}

TEST_F(LineProbeTest, TooSmallWindowSaysSoAndTheScreenComesBackWithTheKeysTyped) {
  TmuxSession& session = start();
  session.type("x");
  ASSERT_TRUE(waitForLine("x", 1)) << failureScreen();

  session.resize(60, 20);
  auto message = session.waitFor([](const PaneScreen& s) {
    return s.flowingText() ==
           "VANTO needs a terminal of at least 80x24; this one is 60x20. Please enlarge it.";
  });
  ASSERT_TRUE(message) << failureScreen();
  session.type("yz");

  session.resize(80, 25);
  ASSERT_TRUE(waitForLine("xyz", 3)) << failureScreen();
  EXPECT_EQ(session.capture().at(1, 1).background, kBlue);
  session.press("Enter");
  ASSERT_TRUE(session.waitForText("[xyz]")) << failureScreen();
  EXPECT_EQ(output(), "xyz\n");
}

TEST_F(LineProbeTest, WaitingForAKeyTakesNoProcessorTime) {
  TmuxSession& session = start();
  auto cpuTicks = [pid = session.panePid()] {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // Fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    return std::stol(values.at(11)) + std::stol(values.at(12));
  };
  long before = cpuTicks();
  // A measurement over a stretch of time, not a wait for the program: a loop polling for keys
  // would spend most of this half second.
  std::this_thread::sleep_for(500ms);
  long spent = cpuTicks() - before;
  EXPECT_LE(spent, 2) << "clock ticks used while idle";
}

TEST_F(LineProbeTest, StartProgramHandsARestoredTerminalToTheNextProgram) {
  dir_.write("menu", "#!/bin/sh\nstty -a > stty.out\nexit 7\n");
  std::filesystem::permissions(dir_.path() / "menu", std::filesystem::perms::owner_all);
  TmuxSession& session = start({lineProbe().string(), "start"});
  session.type("ok");
  session.press("Enter");
  EXPECT_EQ(session.waitForExit(), 7) << failureScreen();
  EXPECT_EQ(output(), "ok\n");
  expectCookedModes(dir_.read("stty.out"));
}

struct FailedStartCase {
  std::string name;
  std::optional<std::filesystem::perms> menuPermissions;  // nothing: no menu at all
  std::string error;
};

void PrintTo(const FailedStartCase& startCase, std::ostream* out) {
  *out << startCase.name;
}

class FailedStartTest : public LineProbeTest,
                        public ::testing::WithParamInterface<FailedStartCase> {};

// A start that fails after the terminal was handed back must take it up again for the message.
TEST_P(FailedStartTest, FailedStartIsAFatalStopOnTheProgramsScreen) {
  if (auto permissions = GetParam().menuPermissions) {
    dir_.write("menu", "#!/bin/sh\nexit 7\n");
    std::filesystem::permissions(dir_.path() / "menu", *permissions);
  }
  TmuxSession& session = start({lineProbe().string(), "start"});
  session.type("ok");
  session.press("Enter");
  auto screen = session.waitForText("Hit any key to return to system");
  ASSERT_TRUE(screen) << failureScreen();
  EXPECT_NE(screen->flowingText().find(GetParam().error + " in line "), std::string::npos)
      << failureScreen();
  EXPECT_EQ(screen->at(1, 1).background, kBlue);
  EXPECT_EQ(session.pressUntilExit(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Start, FailedStartTest,
    ::testing::Values(FailedStartCase{"Missing", std::nullopt, "File not found"},
                      FailedStartCase{"Unreadable", std::filesystem::perms::owner_write,
                                      "Path/File access error"},
                      FailedStartCase{
                          "NotExecutable",
                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                          "Path/File access error"}),
    [](const ::testing::TestParamInfo<FailedStartCase>& row) { return row.param.name; });

struct SignalCase {
  std::string name;
  int signalNumber;
};

void PrintTo(const SignalCase& signalCase, std::ostream* out) {
  *out << signalCase.name;
}

class SignalTest : public LineProbeTest, public ::testing::WithParamInterface<SignalCase> {};

// A fatal signal still gives the terminal back, and the process ends as that signal demands.
TEST_P(SignalTest, SignalRestoresTheTerminalAndEndsByTheSignal) {
  // The inner shell becomes the probe through exec, so its pid is the probe's; the outer one
  // reports how the probe ended and in what state it left the terminal.
  dir_.write("run.sh",
             "ulimit -c 0\n"
             "sh -c 'echo $$ > probe.pid; exec \"$0\"' \"$1\"\n"
             "echo $? > status.out\n"
             "stty -a > stty.out\n");
  TmuxSession& session = start({"/bin/sh", "run.sh", lineProbe().string()});
  int pid = std::stoi(dir_.read("probe.pid"));
  ASSERT_EQ(::kill(pid, GetParam().signalNumber), 0);
  EXPECT_EQ(session.waitForExit(), 0) << failureScreen();
  EXPECT_EQ(dir_.read("status.out"), std::to_string(128 + GetParam().signalNumber) + "\n");
  expectCookedModes(dir_.read("stty.out"));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest,
                         ::testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Hup", SIGHUP},
                                           SignalCase{"Int", SIGINT}, SignalCase{"Segv", SIGSEGV},
                                           SignalCase{"Abrt", SIGABRT}),
                         [](const ::testing::TestParamInfo<SignalCase>& row) {
                           return row.param.name;
                         });

}  // namespace
