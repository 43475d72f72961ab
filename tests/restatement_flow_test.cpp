#include "restatement_flow.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/problem_file.h"
#include "files/program_log.h"
#include "kit/run_flow.h"
#include "scripted_random.h"
#include "scripted_terminal.h"
#include "temp_dir.h"
#include "white_on_blue.h"

namespace vanto {
namespace {

using namespace test_support;

using Rows = std::array<std::string, kScreenRows>;

constexpr Attribute kStartUpColours = Attribute::of(7, 0, false);
// Every draw the same, so a seed text always gives the same phrase.
constexpr double kDraw = 0.0;
constexpr std::size_t kDrawsPerPhrase = 3;

const std::string kEnter = "{Enter}";

// The second introduction page, rows 1 to 11, as every statement screen keeps it.
const std::vector<std::string> kSecondPage = {
    "",
    "************************************ VANTO ************************************",
    "",
    " Now I want you to enter the problem , as you see it ,  in ONE SINGLE  line     ",
    " across the screen. I will then suggest  a way of looking at the problem .",
    " If you like the idea press 'K' to keep it on the screen. Alternatively just    ",
    " press space bar and it will disappear. You can then key in a redefinition of  ",
    " your own. If you  then   simply press return without entering an idea  I will  ",
    " produce another statement and  so on. ",
    " You can then return to the menu or go through the process again.               ",
    "        ENTER the problem :",
};
const std::string kKeyPrompt =
    "  Press 'K' to keep , SPACE BAR to delete or 'M'to go back to the menu";
const std::string kDeleteHint = " Enter another statement or press return";
const std::string kFinalPrompt = " Select the best redefinition now for brainstormining";
const std::string kClearPiece1 =
    " I am going to clear all the above away except   for the Best definition .      ";
const std::string kClearPiece2 = " Re-enter the best definition now:  ";

// What a run left behind: the screen last shown, and how it ended.
struct Outcome {
  ScreenImage shown;
  int bells = 0;
  std::size_t draws = 0;
  std::string ended;  // as outcomeOf tells it

  std::string row(int r) const { return shown.rowText(r); }
  Rows rows() const {
    Rows all;
    for (int r = 1; r <= kScreenRows; ++r) all[static_cast<std::size_t>(r - 1)] = row(r);
    return all;
  }
};

// Runs the whole program on the keys until it ends or waits for a key the script lacks;
// menuError is what looking for the menu gives.
Outcome play(const std::string& keys, int menuError = 0) {
  ScriptedTerminal terminal;
  terminal.failCheckWith(menuError);
  TextScreen screen{terminal, "restate"};
  ScriptedRandom draws(std::vector<double>(300, kDraw));
  WordStore words{draws};
  SeededRandom seeded;
  RestatementFlow flow{screen, words, seeded};
  terminal.type(keys);
  terminal.typeAfterPause("k");
  Outcome outcome;
  outcome.ended = outcomeOf([&] { runFlow(screen, [&] { flow.run(); }); });
  outcome.shown = terminal.shown();
  outcome.bells = terminal.bells();
  outcome.draws = draws.taken();
  return outcome;
}

// The phrase the flow's word store gives for a seed text under the same draws.
std::string phraseFor(std::string_view seed) {
  ScriptedRandom draws(std::vector<double>(kDrawsPerPhrase, kDraw));
  WordStore words{draws};
  return words.buildPhrase(seed);
}

std::string restatement(std::string_view seed) {
  return " how to " + phraseFor(seed);
}

// 25 rows of 80 characters: the given texts from column 1 (or at their column), blanks elsewhere.
class ExpectedScreen {
 public:
  explicit ExpectedScreen(const std::vector<std::string>& top = {}) {
    rows_.fill(std::string(kScreenColumns, ' '));
    for (std::size_t i = 0; i < top.size(); ++i) put({static_cast<int>(i) + 1, 1}, top[i]);
  }
  ExpectedScreen& put(Position at, std::string_view text) {
    rows_[static_cast<std::size_t>(at.row - 1)].replace(static_cast<std::size_t>(at.column - 1),
                                                        text.size(), text);
    return *this;
  }
  const Rows& rows() const { return rows_; }

 private:
  Rows rows_;
};

void expectRows(const Outcome& outcome, const ExpectedScreen& expected) {
  Rows shown = outcome.rows();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], expected.rows()[i]) << "row " << i + 1;
  }
}

void expectColours(const Outcome& outcome, int firstRow, int lastRow, Attribute attribute) {
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      ASSERT_EQ(outcome.shown.at({r, c}).attribute, attribute) << "row " << r << " column " << c;
    }
  }
}

class RestatementFlowTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(RestatementFlowTest, StartScreenAloneInWhiteOnBlueAndSeedsTheGeneratorBeforeItsKey) {
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "restate"};
  ScriptedRandom draws;
  WordStore words{draws};
  SeededRandom seeded;
  SeededRandom unseeded;
  EXPECT_THROW(RestatementFlow(screen, words, seeded).run(), KeysRanOut);
  EXPECT_NE(seeded.uniformRandom(), unseeded.uniformRandom()) << "not seeded before the key";

  Outcome outcome;
  outcome.shown = terminal.shown();
  expectRows(outcome, ExpectedScreen().put({17, 20}, "Press any key to start "));
  expectColours(outcome, 1, 24, kWhiteOnBlue);
  expectColours(outcome, 25, 25, kStartUpColours);  // the start-up window leaves row 25 alone
}

TEST_F(RestatementFlowTest, IntroductionPages) {
  Outcome first = play("x");
  ASSERT_EQ(first.ended, "waiting");
  expectRows(first,
             ExpectedScreen({
                 "",
                 "----------------------------------- VANTO -------------------------------------",
                 " It is often useful to redefine your problem before you attempt to generate     ",
                 " ideas. You may change your perspective of the problem and in consequence  you  ",
                 " will come up with different ideas.",
                 "",
                 "",
                 "",
                 "                   Press any key to continue ",
             }));
  expectColours(first, 1, 24, kWhiteOnBlue);

  // Any key at all goes on, one without a character included.
  Outcome second = play("{F1}{Left}");
  ASSERT_EQ(second.ended, "waiting");
  ExpectedScreen page(kSecondPage);
  page.put({12, 2}, "? ");
  expectRows(second, page);
  EXPECT_EQ(second.row(11).substr(8, 19), "ENTER the problem :");
  EXPECT_EQ(second.shown.cursor, (Position{12, 4})) << "typing starts right of the \"? \"";
}

TEST_F(RestatementFlowTest, ATypedLineIsRestatedOnTheRowBelowIt) {
  Outcome outcome = play("xx" + std::string("cut costs") + kEnter);
  ASSERT_EQ(outcome.ended, "waiting");
  ExpectedScreen screen(kSecondPage);
  screen.put({12, 2}, "? cut costs")
      .put({13, 2}, restatement("cut costs"))
      .put({14, 1}, kKeyPrompt);
  expectRows(outcome, screen);
  expectColours(outcome, 12, 24, kWhiteOnBlue);
  EXPECT_EQ(outcome.bells, 2) << "one after the waiting notice, one after the restatement";
  EXPECT_EQ(outcome.draws, kDrawsPerPhrase);
}

TEST_F(RestatementFlowTest, ReturnAloneRestatesOverTheEntryRow) {
  Outcome outcome = play("xx" + kEnter);
  ASSERT_EQ(outcome.ended, "waiting");
  ExpectedScreen screen(kSecondPage);
  screen.put({12, 2}, restatement("")).put({13, 1}, kKeyPrompt);
  expectRows(outcome, screen);
}

TEST_F(RestatementFlowTest, KeptStatementsStepDownToTheBestDefinitionReentry) {
  const std::string keys = "xx" + std::string("a") + kEnter + "K" + "b" + kEnter + "k" + "c" +
                           kEnter + "K" + "d" + kEnter;
  Outcome reentry = play(keys);
  ASSERT_EQ(reentry.ended, "waiting");
  ExpectedScreen screen(kSecondPage);
  screen.put({12, 2}, "? a").put({13, 2}, restatement("a"));
  screen.put({14, 2}, "? b").put({15, 2}, restatement("b"));
  screen.put({16, 2}, "? c").put({17, 2}, restatement("c"));
  screen.put({18, 2}, "? d").put({19, 2}, restatement("d"));
  screen.put({20, 1}, kClearPiece1).put({21, 1}, kClearPiece2).put({23, 3}, "? ");
  expectRows(reentry, screen);
  EXPECT_EQ(reentry.shown.cursor, (Position{23, 5}));
  EXPECT_EQ(reentry.draws, 4 * kDrawsPerPhrase);

  // The re-entered definition stands alone and is answered like a restatement.
  Outcome best = play(keys + "the best one" + kEnter);
  ExpectedScreen alone(kSecondPage);
  alone.put({12, 2}, "the best one").put({13, 1}, kKeyPrompt);
  expectRows(best, alone);
  expectColours(best, 12, 25, kWhiteOnBlue);  // the re-entry clears the whole statement area

  Outcome kept = play(keys + "the best one" + kEnter + "K");
  ExpectedScreen next(kSecondPage);
  next.put({12, 2}, "the best one")
      .put({13, 2}, "? ")
      .put({16, 1}, " Enter another statement or press return");
  expectRows(kept, next);
}

TEST_F(RestatementFlowTest, DeleteClearsTheStatementAndTheNextEntryTakesItsRow) {
  Outcome deleted = play("xx" + std::string("a") + kEnter + " ");
  ExpectedScreen screen(kSecondPage);
  screen.put({12, 2}, "? a").put({13, 2}, "? ").put({15, 1}, kDeleteHint);
  expectRows(deleted, screen);

  Outcome again = play("xx" + std::string("a") + kEnter + " " + "b" + kEnter);
  ExpectedScreen next(kSecondPage);
  next.put({12, 2}, "? a")
      .put({13, 2}, "? b")
      .put({14, 2}, restatement("b"))
      .put({15, 1}, kKeyPrompt);
  expectRows(again, next);
}

TEST_F(RestatementFlowTest, TheKeyPromptPassesOverEveryOtherKeySilently) {
  const std::string toPrompt = "xx" + std::string("a") + kEnter;
  Outcome waiting = play(toPrompt);
  Outcome ignoring =
      play(toPrompt + "{Enter}{Escape}{Backspace}{Tab}xjnLq7.{Left}{Up}{F1}{Delete}{Alt+K}");
  ASSERT_EQ(ignoring.ended, "waiting");
  EXPECT_EQ(ignoring.rows(), waiting.rows());
  EXPECT_EQ(ignoring.bells, waiting.bells);
  EXPECT_EQ(ignoring.draws, waiting.draws);
}

TEST_F(RestatementFlowTest, TheMenuKeyAsksForTheFinalDefinitionThenSavesItAndStartsMenu) {
  const std::string toPrompt = "xx" + std::string("a") + kEnter;
  for (const std::string menuKey : {"M", "m"}) {
    SCOPED_TRACE(menuKey);
    Outcome asking = play(toPrompt + menuKey);
    ExpectedScreen screen(kSecondPage);
    screen.put({12, 2}, "? a").put({13, 2}, restatement("a")).put({17, 1}, kFinalPrompt);
    screen.put({18, 1}, "? ");
    expectRows(asking, screen);
  }

  struct Case {
    std::string typed;
    std::string bytes;
  };
  const Case cases[] = {
      {"reduce waste", "\"reduce waste\"\r\n"},
      {"", "\"\"\r\n"},
      {"\"fewer, better\"", "\"fewer, better\"\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Outcome done = play(toPrompt + "M" + c.typed + kEnter);
    ASSERT_EQ(done.ended, "started ./menu");
    EXPECT_EQ(dir.read("def"), c.bytes);
    expectRows(done, ExpectedScreen());
    expectColours(done, 1, 25, kWhiteOnBlue);
  }
}

TEST_F(RestatementFlowTest, StatementsTypedAndRestatementsKeptAreLoggedAsTheyHappen) {
  // Typed, kept; RETURN alone (nothing typed), kept; typed, deleted; the re-entered definition
  // kept. Each line goes to the log at once, before the run ends.
  const std::string keys = "xx" + std::string("roof leaks") + kEnter + "K" + kEnter + "k" +
                           "gutter" + kEnter + " " + "c" + kEnter + "K" + "d" + kEnter +
                           "the best one" + kEnter + "K";
  Outcome outcome = play(keys);
  ASSERT_EQ(outcome.ended, "waiting");
  std::vector<LogEntry> logged = parseProgramLog(dir.read("log.txt"));
  ASSERT_FALSE(logged.empty());
  const std::string runTime = logged.front().runTime;
  EXPECT_EQ(runTime.size(), std::string("2026-12-24 12:00:00.000000").size()) << runTime;
  const std::vector<LogEntry> expected = {
      {runTime, LoggingProgram::Restate, LogKind::Statement, "roof leaks"},
      {runTime, LoggingProgram::Restate, LogKind::Kept, restatement("roof leaks").substr(1)},
      {runTime, LoggingProgram::Restate, LogKind::Kept, restatement("").substr(1)},
      {runTime, LoggingProgram::Restate, LogKind::Statement, "gutter"},
      {runTime, LoggingProgram::Restate, LogKind::Statement, "c"},
      {runTime, LoggingProgram::Restate, LogKind::Kept, restatement("c").substr(1)},
      {runTime, LoggingProgram::Restate, LogKind::Statement, "d"},
      {runTime, LoggingProgram::Restate, LogKind::Kept, "the best one"},
  };
  EXPECT_EQ(logged, expected);

  // A log that cannot be written to loses its lines, and nothing else.
  std::filesystem::remove(dir.path() / "log.txt");
  std::filesystem::create_directory(dir.path() / "log.txt");
  Outcome unlogged = play(keys);
  EXPECT_EQ(unlogged.ended, "waiting");
  expectRows(unlogged, [&] {
    ExpectedScreen next(kSecondPage);
    next.put({12, 2}, "the best one")
        .put({13, 2}, "? ")
        .put({16, 1}, " Enter another statement or press return");
    return next;
  }());
}

TEST_F(RestatementFlowTest, ARefusedStatementIsLoggedAndItsRowsStandAsIfTheAcceptedOneCameFirst) {
  const std::string quoted = "xx" + std::string("\"cut, costs\"") + kEnter;
  const std::string refusedThenQuoted =
      "xx" + std::string("cut, costs") + kEnter + "{Up}{Home}{Insert}\"{End}\"" + kEnter;
  Outcome typedAtOnce = play(quoted);
  Outcome refused = play(refusedThenQuoted);
  ASSERT_EQ(refused.ended, "waiting");
  EXPECT_EQ(refused.rows(), typedAtOnce.rows());

  std::filesystem::remove(dir.path() / "log.txt");
  Outcome done = play(refusedThenQuoted + "M" + "sell 12\" pizzas" + kEnter);
  ASSERT_EQ(done.ended, "started ./menu");
  std::vector<LogEntry> logged = parseProgramLog(dir.read("log.txt"));
  std::vector<std::pair<LogKind, std::string>> kindsAndTexts;
  for (const LogEntry& entry : logged) kindsAndTexts.emplace_back(entry.kind, entry.text);
  const std::vector<std::pair<LogKind, std::string>> expected = {
      {LogKind::Refused, "cut, costs"},
      {LogKind::Statement, "cut, costs"},
      {LogKind::Definition, "sell 12\" pizzas"},
  };
  EXPECT_EQ(kindsAndTexts, expected);
}

TEST_F(RestatementFlowTest, FailuresAtTheEnd) {
  const std::string toEnd = "xx" + std::string("a") + kEnter + "M" + "final" + kEnter;

  // Without a menu, the definition is still saved before the program stops.
  Outcome noMenu = play(toEnd, ENOENT);
  EXPECT_EQ(noMenu.ended, "exited 1");
  EXPECT_EQ(test_support::fatalErrorShown(noMenu.shown), "File not found");
  EXPECT_EQ(dir.read("def"), "\"final\"\r\n");

  // A `def` that cannot be written stops the program before the menu is started.
  std::filesystem::remove(dir.path() / "def");
  std::filesystem::create_directory(dir.path() / "def");
  Outcome unwritable = play(toEnd);
  EXPECT_EQ(unwritable.ended, "exited 1");
  EXPECT_EQ(test_support::fatalErrorShown(unwritable.shown), "Path/File access error");
}

}  // namespace
}  // namespace vanto
