#include "menu_flow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kit/run_flow.h"
#include "menu_session_fixture.h"
#include "scripted_terminal.h"
#include "temp_dir.h"
#include "trimmed.h"
#include "white_on_blue.h"

namespace vanto {
namespace {

using namespace test_support;

namespace fs = std::filesystem;

constexpr std::string_view kBanner =
    "************************************ VANTO ************************************";
const Attribute kHighlight = Attribute::of(15, 3, false);

// One run of the menu in the test's session folder, on a terminal of its own.
struct MenuRun {
  explicit MenuRun(std::chrono::system_clock::time_point now = localTime(2026, 12, 22, 15, 30, 12))
      : clock([now] { return now; }) {}

  std::string outcome(std::string_view keys) {
    terminal.type(keys);
    terminal.typeAfterPause("k");  // the key a fatal stop waits for
    return outcomeOf([&] { runFlow(screen, [&] { MenuFlow(screen, clock).run(); }); });
  }
  std::string trimmedRow(int r) const { return trimmed(terminal.row(r)); }
  Attribute attributeAt(Position p) const { return terminal.shown().at(p).attribute; }

  ScriptedTerminal terminal;
  TextScreen screen{terminal, "menu"};
  Clock clock;
};

class MenuFlowTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(MenuFlowTest, ShowsTheProblemTheIdeaCountsAndTheOptionsInTheKitsLook) {
  dir.write("def", "\"cut costs, fast\"\r\n");
  dir.write("i", records({"idea one", "idea two"}));
  writeFile(dir.path() / "history/20261201-100000/i", records({"idea zero", "idea one"}));
  dir.write("marks.txt", "PE\tidea two\nP\tidea one\n");

  MenuRun run;
  EXPECT_EQ(run.outcome(""), "waiting");
  EXPECT_EQ(run.terminal.row(2), std::string(kBanner) + " ");
  EXPECT_EQ(run.trimmedRow(4), " The problem:");
  EXPECT_EQ(run.trimmedRow(5), "   cut costs, fast");
  EXPECT_EQ(run.trimmedRow(10), " Ideas stored: 3     Choices stored: 0     On the shortlist: 1");
  const std::vector<std::string> options = {"    1  Redefine the problem", "    2  Generate ideas",
                                            "    3  Pick out the practical and effective ideas",
                                            "    4  Write a session report", "    5  Leave"};
  for (std::size_t i = 0; i < options.size(); ++i) {
    EXPECT_EQ(run.trimmedRow(12 + static_cast<int>(i)), options[i]);
  }
  EXPECT_EQ(run.attributeAt({12, 4}), kHighlight);
  EXPECT_EQ(run.attributeAt({12, 53}), kHighlight);
  EXPECT_EQ(run.attributeAt({13, 4}), kWhiteOnBlue);
  // The whole screen is cleared to the kit's colours, row 25 included.
  EXPECT_EQ(run.attributeAt({1, 1}), kWhiteOnBlue);
  EXPECT_EQ(run.attributeAt({25, 80}), kWhiteOnBlue);
}

TEST_F(MenuFlowTest, ShowsWhetherAndWhatProblemIsDefined) {
  struct Case {
    const char* name;
    std::optional<std::string> def;
    std::vector<std::string> rows;  // rows 5 to 8
  };
  const std::string longWords = "word " + std::string(72, 'a') + " more words to come";
  // Words of ten letters: seven of them and their blanks fill 76 columns, the width of a row.
  auto words = [](int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i)
      text += (i > first ? " abcdefg-" : "abcdefg-") + std::to_string(10 + i);
    return text;
  };
  const Case cases[] = {
      {"no def", std::nullopt, {"   None yet: choose 1 to define it.", "", "", ""}},
      {"empty file", "", {"   None yet: choose 1 to define it.", "", "", ""}},
      {"blanks only", "    ", {"   None yet: choose 1 to define it.", "", "", ""}},
      {"empty quotes", "\"\"\r\n", {"   None yet: choose 1 to define it.", "", "", ""}},
      {"control bytes",
       "\"a\x01"
       "b\x7f\"\r\n",
       {"   a?b?", "", "", ""}},
      {"broken at blanks",
       "\"" + longWords + "\"\r\n",
       {"   word", "   " + std::string(72, 'a'), "   more words to come", ""}},
      // Whole words only, at the end of a row as at the cut.
      {"whole",
       "\"" + words(0, 27) + "\"\r\n",
       {"   " + words(0, 6), "   " + words(7, 13), "   " + words(14, 20), "   " + words(21, 27)}},
      {"cut after a whole word",
       "\"" + words(0, 28) + "\"\r\n",
       {"   " + words(0, 6), "   " + words(7, 13), "   " + words(14, 20),
        "   " + words(21, 26) + " ..."}},
      {"a word longer than a row",
       "\"" + std::string(400, 'x') + "\"\r\n",
       {"   " + std::string(73, 'x') + "...", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir.path() / "def");
    if (c.def) dir.write("def", *c.def);
    MenuRun run;
    EXPECT_EQ(run.outcome(""), "waiting");
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(run.trimmedRow(5 + r), c.rows[static_cast<std::size_t>(r)]);
  }
}

// In UTF-8 the problem is broken by characters, never inside one.
TEST_F(MenuFlowTest, AUtf8ProblemIsWrappedByCharacters) {
  // Thirty words of three characters in five bytes: 19 fill the first row of 76 characters.
  auto words = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += i == 0 ? "\xc3\xa9t\xc3\xa9" : " \xc3\xa9t\xc3\xa9";
    return text;
  };
  dir.write("def", "\"" + words(30) + "\"\r\n");
  MenuRun run;
  run.terminal.speakUtf8();
  EXPECT_EQ(run.outcome(""), "waiting");
  EXPECT_EQ(run.trimmedRow(5), "   " + words(19));
  EXPECT_EQ(run.trimmedRow(6), "   " + words(11));
}

TEST_F(MenuFlowTest, DigitsFirstLettersAndTheHighlightSelect) {
  dir.write("def", "\"a problem\"\r\n");
  struct Case {
    const char* keys;
    std::string outcome;
    int bells;
  };
  const Case cases[] = {
      {"1", "started ./restate", 0},
      {"r", "started ./restate", 0},
      {"R", "started ./restate", 0},
      {"{Enter}", "started ./restate", 0},
      {"2", "started ./ideagen", 0},
      {"G", "started ./ideagen", 0},
      {"{Down}{Enter}", "started ./ideagen", 0},
      {"5", "exited 0", 0},
      {"l", "exited 0", 0},
      {"L", "exited 0", 0},
      {"{Up}{Enter}", "exited 0", 0},  // the highlight wraps round
      {"{Down}{Down}{Down}{Down}{Down}{Enter}", "started ./restate", 0},
      {"x{F5}{Left}9 5", "exited 0", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    MenuRun run;
    EXPECT_EQ(run.outcome(c.keys), c.outcome);
    EXPECT_EQ(run.terminal.bells(), c.bells);
  }
}

TEST_F(MenuFlowTest, TheHighlightFollowsTheArrows) {
  MenuRun run;
  EXPECT_EQ(run.outcome("{Down}{Down}"), "waiting");
  EXPECT_EQ(run.attributeAt({12, 4}), kWhiteOnBlue);
  EXPECT_EQ(run.attributeAt({14, 4}), kHighlight);
}

TEST_F(MenuFlowTest, WithoutADefinitionIdeasOfferRestateOrTypingTheProblem) {
  struct Case {
    const char* name;
    std::optional<std::string> def;
    const char* keys;
    std::string outcome;
    std::optional<std::string> defAfter;
  };
  const Case cases[] = {
      {"typed here", std::nullopt, "2Tfix the roof{Enter}", "started ./ideagen",
       "\"fix the roof\"\r\n"},
      {"typed over an empty item", "\"\"\r\n", "gtfix it{Enter}", "started ./ideagen",
       "\"fix it\"\r\n"},
      {"restate", std::nullopt, "2r", "started ./restate", std::nullopt},
      {"back", std::nullopt, "2x{Escape}5", "exited 0", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir.path() / "def");
    if (c.def) dir.write("def", *c.def);
    MenuRun run;
    EXPECT_EQ(run.outcome(c.keys), c.outcome);
    if (c.defAfter) {
      EXPECT_EQ(dir.read("def"), *c.defAfter);
    } else {
      EXPECT_EQ(fs::exists(dir.path() / "def"), c.def.has_value());
    }
  }

  fs::remove(dir.path() / "def");
  MenuRun offer;
  EXPECT_EQ(offer.outcome("2x"), "waiting");
  EXPECT_EQ(offer.terminal.bells(), 1);
  EXPECT_EQ(offer.trimmedRow(18), " There is no problem definition yet.");
  EXPECT_EQ(offer.trimmedRow(19),
            " Press R to work it out with restate, T to type it here, or Esc to go back.");

  MenuRun nothingTyped;
  EXPECT_EQ(nothingTyped.outcome("2t{Enter}"), "waiting");
  EXPECT_EQ(nothingTyped.trimmedRow(18), " Nothing was typed, so no definition was saved.");
  EXPECT_FALSE(fs::exists(dir.path() / "def"));
}

TEST_F(MenuFlowTest, RecordsAreMovedToHistoryBeforeIdeagenStarts) {
  dir.write("def", "\"a problem\"\r\n");
  dir.write("y", records({"choice"}));
  dir.write("i", records({"an idea"}));
  MenuRun run(localTime(2026, 12, 22, 15, 30, 12));
  EXPECT_EQ(run.outcome("2"), "started ./ideagen");
  EXPECT_EQ(readFile(dir.path() / "history/run-20261222-153012/y"), records({"choice"}));
  EXPECT_EQ(readFile(dir.path() / "history/run-20261222-153012/i"), records({"an idea"}));
  EXPECT_FALSE(fs::exists(dir.path() / "history/run-20261222-153012/c"));
  EXPECT_FALSE(fs::exists(dir.path() / "y"));
  EXPECT_FALSE(fs::exists(dir.path() / "i"));
}

TEST_F(MenuFlowTest, ADefinitionRestateLeftEmptyOrChangedIsOfferedBackWithOneKey) {
  struct Case {
    const char* name;
    std::string def;
    std::string note;
  };
  const Case cases[] = {
      {"left empty", "\"\"\r\n", " The problem definition was left empty. The one before it was:"},
      {"changed", "\"another problem\"\r\n",
       " The problem definition has changed. The one before it was:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto restateLeft = [&] {
      dir.write("definitions.txt", "2026-12-22 09:00:00\tfix the roof\n");
      dir.write("def", c.def);
    };
    restateLeft();
    MenuRun run;
    EXPECT_EQ(run.outcome(""), "waiting");
    EXPECT_EQ(run.trimmedRow(18), c.note);
    EXPECT_EQ(run.trimmedRow(19), "   fix the roof");
    EXPECT_EQ(run.trimmedRow(21), " Press B to bring it back.");

    restateLeft();
    MenuRun back;
    EXPECT_EQ(back.outcome("b"), "waiting");
    EXPECT_EQ(dir.read("def"), "\"fix the roof\"\r\n");
    EXPECT_EQ(back.trimmedRow(5), "   fix the roof");
    EXPECT_EQ(back.trimmedRow(18), " The definition before is back.");
    EXPECT_EQ(back.trimmedRow(21), "");
    // Every definition seen is kept, in order, the one brought back again as the latest.
    std::string kept = dir.read("definitions.txt");
    EXPECT_TRUE(kept.ends_with("\tfix the roof\n")) << kept;
    EXPECT_EQ(kept.find("another problem") != std::string::npos, c.name == std::string("changed"));
  }

  // Once the definition is as kept, nothing is offered; any choice ends an offer too.
  MenuRun again;
  EXPECT_EQ(again.outcome(""), "waiting");
  EXPECT_EQ(again.trimmedRow(18), "");
  dir.write("def", "\"\"\r\n");
  MenuRun chosen;
  EXPECT_EQ(chosen.outcome("3{Escape}b"), "waiting");
  EXPECT_EQ(chosen.trimmedRow(18), "");
  EXPECT_EQ(chosen.terminal.bells(), 1);
}

TEST_F(MenuFlowTest, AReportSaysWhereItWasWrittenAndNeverReplacesOne) {
  dir.write("def", "\"a problem\"\r\n");
  MenuRun run;
  EXPECT_EQ(run.outcome("4w"), "waiting");
  const fs::path first = fs::current_path() / "report-20261222-153012.md";
  const fs::path second = fs::current_path() / "report-20261222-153012-2.md";
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
  std::string shown = run.terminal.row(18) + run.terminal.row(19);
  EXPECT_EQ(trimmed(shown), " Report written to " + second.string());
  EXPECT_NE(readFile(first).find("a problem"), std::string::npos);
}

TEST_F(MenuFlowTest, FileFailuresEndInTheFatalStop) {
  dir.write("def", "\"a problem\"\r\n");
  dir.write("i", records({"an idea"}));
  dir.write("history", "a file where the folder should be");
  MenuRun run;
  EXPECT_EQ(run.outcome(""), "exited 1") << "refused as the session is read";
  EXPECT_EQ(test_support::fatalErrorShown(run.terminal), "Path/File access error");
}

}  // namespace
}  // namespace vanto
