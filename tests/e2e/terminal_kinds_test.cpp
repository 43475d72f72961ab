// The real programs in the terminals people have: a standard 80x24 one, where the 25-row screen
// is seen through 24 rows that follow the eye, and terminals the kit cannot draw on at all.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "program_run.h"

namespace {

using namespace vanto::e2e;

constexpr int kShortRows = 24;
constexpr int kStatementsBeforeReentry = 4;

class TerminalKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
  }

  // The screen from the top-left corner up to the cursor, row after row: typed text that wraps
  // reads on across the row ends, as the programs write it.
  std::string textUpToCursor(const PaneScreen& screen, CursorPlace cursor) const {
    std::string text;
    for (int row = 1; row < cursor.row; ++row) text += screen.rowText(row);
    return text + screen.rowText(cursor.row).substr(0, static_cast<std::size_t>(cursor.column - 1));
  }

  // Types the entry and waits until the terminal shows it with its "? " right before the
  // visible cursor; gives the cursor's place then.
  CursorPlace typeVisibly(std::string_view entry) {
    const std::string shown = "? " + std::string(entry);
    run_.session().type(entry);
    CursorPlace cursor;
    auto screen = run_.session().waitFor([&](const PaneScreen& s) {
      cursor = run_.session().cursor();
      return cursor.visible && textUpToCursor(s, cursor).ends_with(shown);
    });
    EXPECT_TRUE(screen) << "\"" << shown << "\" is not in view before the cursor; "
                        << run_.failureScreen();
    return cursor;
  }

  void expectInView(std::string_view text) {
    EXPECT_TRUE(run_.waitForText(text))
        << "\"" << text << "\" is not in view; " << run_.failureScreen();
  }

  ProgramRun run_;
};

TEST_F(TerminalKindsTest, RestateRunsWholeIn80x24WithEveryPromptAndEntryInView) {
  run_.placeStandIn(Program::Menu);
  run_.start(Program::Restate, {}, kShortRows);
  ASSERT_TRUE(run_.waitForText(vanto::e2e::kPressAnyKeyToStart)) << run_.failureScreen();
  run_.session().press("x");
  expectInView(kPressAnyKeyToContinue);
  run_.session().press("Enter");
  expectInView("ENTER the problem");

  // Each kept statement moves the entry two rows down, until the best definition is asked for
  // again near the bottom of the screen.
  for (int statement = 1; statement <= kStatementsBeforeReentry; ++statement) {
    SCOPED_TRACE("statement " + std::to_string(statement));
    typeVisibly("cut costs " + std::to_string(statement));
    run_.session().press("Enter");
    if (statement == kStatementsBeforeReentry) break;
    expectInView(vanto::e2e::kRestateKeyPrompt);
    run_.session().press("K");
    ASSERT_FALSE(HasFailure());
  }

  // An entry long enough to reach row 25: the terminal's last row then shows it, and the rows
  // above follow.
  const std::string longEntry(170, 'w');
  CursorPlace cursor = typeVisibly(longEntry);
  EXPECT_EQ(cursor.row, kShortRows) << "the cursor stands on the terminal's last row";
  PaneScreen screen = run_.session().capture();
  EXPECT_EQ(screen.rowText(kShortRows).substr(0, 14), std::string(14, 'w')) << screen.text();
  run_.session().press("Enter");
  expectInView(vanto::e2e::kRestateKeyPrompt);

  run_.session().press("M");
  expectInView("Select the best redefinition now");
  typeVisibly("walk to work");
  run_.session().press("Enter");
  EXPECT_EQ(run_.waitForEnd(), 0) << run_.failureScreen();
  EXPECT_TRUE(run_.standInStarted());
  EXPECT_EQ(run_.read("def"), "\"walk to work\"\r\n");
}

TEST_F(TerminalKindsTest, IdeagenRunsWholeIn80x24WithEveryPromptAndEntryInView) {
  run_.write("def", kProblemDefinition);
  run_.placeStandIn(Program::Menu);
  run_.start(Program::Ideagen, {}, kShortRows);
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenSuggestion());
  for (int turn = 1; turn <= 4; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    expectInView(vanto::e2e::kIdeagenMenuKeyPrompt);
    run_.session().press("Enter");
    typeVisibly("a b");
    run_.session().press("Enter");
    expectInView(vanto::e2e::kIdeagenAreYouSure);
    run_.session().type("y");
    ASSERT_FALSE(HasFailure());
  }
  expectInView("press any key");
  run_.session().press("Space");
  expectInView(vanto::e2e::kIdeagenIdeaPrompt);
  typeVisibly("walk to work");
  run_.session().press("Enter");
  expectInView(kIdeagenAnyMore);
  run_.session().press("Enter");
  expectInView(vanto::e2e::kIdeagenMenuQuestion);
  typeVisibly("y");
  run_.session().press("Enter");
  EXPECT_EQ(run_.waitForEnd(), 0) << run_.failureScreen();
  EXPECT_TRUE(run_.standInStarted());
  EXPECT_NE(run_.read("i").find("walk to work"), std::string::npos);
}

TEST_F(TerminalKindsTest, TheMenuWorksIn80x24) {
  run_.placeStandIn(Program::Ideagen);
  run_.start(Program::Menu, {}, kShortRows);
  // Its help line is on row 24, the last it uses.
  ASSERT_NO_FATAL_FAILURE(run_.toMenuProblemEntry());
  typeVisibly("walk to work");
  run_.session().press("Enter");
  EXPECT_EQ(run_.waitForEnd(), 0) << run_.failureScreen();
  EXPECT_TRUE(run_.standInStarted()) << "the problem typed, ideagen starts";
  EXPECT_EQ(run_.read(std::string(vanto::e2e::kMenuDefinitionFile)), "\"walk to work\"\r\n");
}

struct UnusableTerminal {
  std::string name;
  Program program;
  std::vector<std::string> environment;  // the command prefix that sets TERM or redirects
  std::string message;
};

void PrintTo(const UnusableTerminal& terminal, std::ostream* out) {
  *out << terminal.name;
}

const UnusableTerminal kUnusableTerminals[] = {
    {"RestateOnDumb",
     Program::Restate,
     {"env", "TERM=dumb"},
     "VANTO needs a terminal that can place the cursor; TERM=dumb cannot."},
    {"IdeagenOnDumb",
     Program::Ideagen,
     {"env", "TERM=dumb"},
     "VANTO needs a terminal that can place the cursor; TERM=dumb cannot."},
    {"MenuOnDumb",
     Program::Menu,
     {"env", "TERM=dumb"},
     "VANTO needs a terminal that can place the cursor; TERM=dumb cannot."},
    {"RestateOnAnUnknownTerminal",
     Program::Restate,
     {"env", "TERM=vanto-none"},
     "VANTO needs a terminal that can place the cursor; TERM=vanto-none is unknown."},
    {"MenuWithoutTerm",
     Program::Menu,
     {"env", "-u", "TERM"},
     "VANTO needs a terminal that can place the cursor; TERM is not set."},
    // The program is $0 of the shell that redirects it.
    {"RestateFromDevNull",
     Program::Restate,
     {"sh", "-c", "exec \"$0\" < /dev/null"},
     "VANTO needs a terminal to draw on; standard input is not one."},
    {"IdeagenWithInputClosed",
     Program::Ideagen,
     {"sh", "-c", "exec \"$0\" <&-"},
     "VANTO needs a terminal to draw on; standard input is not one."},
    {"MenuFromDevNull",
     Program::Menu,
     {"sh", "-c", "exec \"$0\" < /dev/null"},
     "VANTO needs a terminal to draw on; standard input is not one."},
    // The command line is checked first: no terminal is needed to be told it is wrong.
    {"RestateWithAWrongOptionFromDevNull",
     Program::Restate,
     {"sh", "-c", "exec \"$0\" --bogus < /dev/null"},
     "restate: unknown option '--bogus' Usage: restate [--help | --version]"},
    {"RestateIntoAFile",
     Program::Restate,
     {"sh", "-c", "exec \"$0\" > screen.out"},
     "VANTO needs a terminal to draw on; standard output is not one."},
};

class UnusableTerminalTest : public TerminalKindsTest,
                             public ::testing::WithParamInterface<UnusableTerminal> {};

TEST_P(UnusableTerminalTest, GetsOneLineSayingWhyAndStatus2) {
  const UnusableTerminal& terminal = GetParam();
  run_.write("def", kProblemDefinition);
  run_.start(terminal.program, terminal.environment);
  EXPECT_EQ(run_.waitForEnd(), 2) << run_.failureScreen();
  PaneScreen screen = run_.session().capture();
  EXPECT_EQ(screen.flowingText(), terminal.message) << screen.text();
  run_.expectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(Terminals, UnusableTerminalTest, ::testing::ValuesIn(kUnusableTerminals),
                         [](const auto& row) { return row.param.name; });

}  // namespace
