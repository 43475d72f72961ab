#include "menu_flow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
    return outcomeOf([&] { runMenu(screen, clock); });
  }
  std::string trimmedRow(int r) const { return trimmed(terminal.row(r)); }
  Attribute attributeAt(Position p) const { return terminal.shown().at(p).attribute; }

  ScriptedTerminal terminal;
  TextScreen screen{terminal, "menu"};
  Clock clock;
};

class MenuFlowTest : public ::testing::Test {
 protected:
  // The problem's `def`, in its working folder.
  fs::path defOf(int problem = 1) const {
    return session / ("problem-" + std::to_string(problem)) / "def";
  }
  void writeDef(std::string_view bytes, int problem = 1) const { writeFile(defOf(problem), bytes); }

  TempDir dir;
  fs::path session = dir.path();  // the session folder the tests lay out
};

TEST_F(MenuFlowTest, ShowsTheProblemTheIdeaCountsAndTheOptionsInTheKitsLook) {
  dir.write("def", "\"cut costs, fast\"\r\n");
  dir.write("i", records({"idea one", "idea two"}));
  writeFile(dir.path() / "history/20261201-100000/i", records({"idea zero", "idea one"}));
  dir.write("marks.txt", "PE\tidea two\nP\tidea one\n");

  MenuRun run;
  EXPECT_EQ(run.outcome(""), "waiting");
  EXPECT_EQ(run.terminal.row(2), std::string(kBanner) + " ");
  EXPECT_TRUE(run.trimmedRow(4).starts_with(" The problem: ")) << run.trimmedRow(4);
  EXPECT_TRUE(run.trimmedRow(4).ends_with("Problem 1 of 1")) << run.trimmedRow(4);
  EXPECT_EQ(run.trimmedRow(5), "   cut costs, fast");
  EXPECT_EQ(run.trimmedRow(10), " Ideas stored: 3     Choices stored: 0     On the shortlist: 1");
  const std::vector<std::string> options = {
      "    1  Redefine the problem                             6  New problem",
      "    2  Generate ideas                                   7  Switch problem",
      "    3  Pick out the practical and effective ideas       8  Find (search)",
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
    fs::remove(defOf());
    if (c.def) writeDef(*c.def);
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
  writeDef("\"" + words(30) + "\"\r\n");
  MenuRun run;
  run.terminal.speakUtf8();
  EXPECT_EQ(run.outcome(""), "waiting");
  EXPECT_EQ(run.trimmedRow(5), "   " + words(19));
  EXPECT_EQ(run.trimmedRow(6), "   " + words(11));
}

TEST_F(MenuFlowTest, DigitsFirstLettersAndTheHighlightSelect) {
  writeDef("\"a problem\"\r\n");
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
      {"{Up}{Up}{Up}{Up}{Enter}", "exited 0", 0},  // the highlight wraps round
      {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", "started ./restate", 0},
      {"7{Escape}5", "exited 0", 0},
      {"S{Escape}8{Enter}l", "exited 0", 0},
      {"?k5", "exited 0", 0},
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
    fs::remove(defOf());
    if (c.def) writeDef(*c.def);
    MenuRun run;
    EXPECT_EQ(run.outcome(c.keys), c.outcome);
    if (c.defAfter) {
      EXPECT_EQ(readFile(defOf()), *c.defAfter);
    } else {
      EXPECT_EQ(fs::exists(defOf()), c.def.has_value());
    }
  }

  fs::remove(defOf());
  MenuRun offer;
  EXPECT_EQ(offer.outcome("2x"), "waiting");
  EXPECT_EQ(offer.terminal.bells(), 1);
  EXPECT_EQ(offer.trimmedRow(18), " There is no problem definition yet.");
  EXPECT_EQ(offer.trimmedRow(19),
            " Press R to work it out with restate, T to type it here, or Esc to go back.");

  MenuRun nothingTyped;
  EXPECT_EQ(nothingTyped.outcome("2t{Enter}"), "waiting");
  EXPECT_EQ(nothingTyped.trimmedRow(18), " Nothing was typed, so no definition was saved.");
  EXPECT_FALSE(fs::exists(defOf()));
}

// `def` holds inner double quotes as single ones; the problem line shows what was typed.
TEST_F(MenuFlowTest, TheProblemLineShowsTheDefinitionAsTyped) {
  struct Case {
    const char* name;
    const char* keys;
    std::string log;
  };
  const Case cases[] = {
      {"typed in the menu", "2Tfix \"the\" roof{Enter}", ""},
      {"typed in restate", "",
       "2026-12-22 15:00:00.000001\trestate\tdefinition\tfix \"the\" roof\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    session = folder.path();
    EXPECT_EQ(MenuRun().outcome(""), "waiting");
    if (!c.log.empty()) {
      writeDef("\"fix 'the' roof\"\r\n");
      writeFile(session / "problem-1/log.txt", c.log);
    }
    MenuRun().outcome(c.keys);
    EXPECT_EQ(readFile(defOf()), "\"fix 'the' roof\"\r\n");
    MenuRun again;
    EXPECT_EQ(again.outcome(""), "waiting");
    EXPECT_EQ(again.trimmedRow(5), "   fix \"the\" roof");
  }
}

TEST_F(MenuFlowTest, ARunsRecordsAreTakenInAtTheNextStartAndTheirFilesGo) {
  writeDef("\"a problem\"\r\n");
  const fs::path folder = dir.path() / "problem-1";
  writeFile(folder / "y", records({"choice"}));
  writeFile(folder / "i", records({"an idea", "another"}));
  MenuRun run;
  EXPECT_EQ(run.outcome("2"), "started ./ideagen");
  EXPECT_EQ(fs::current_path(), folder) << "ideagen runs in the problem's working folder";
  EXPECT_EQ(run.trimmedRow(10), " Ideas stored: 2     Choices stored: 1     On the shortlist: 0");
  EXPECT_FALSE(fs::exists(folder / "y"));
  EXPECT_FALSE(fs::exists(folder / "i"));
  EXPECT_TRUE(fs::is_symlink(folder / "ideagen"));
  EXPECT_TRUE(fs::is_symlink(folder / "menu"));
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
    // A session whose problem was "fix the roof" before restate left c.def.
    std::optional<TempDir> folder;
    auto restateLeft = [&] {
      folder.reset();
      folder.emplace();
      session = folder->path();
      writeDef("\"fix the roof\"\r\n");
      EXPECT_EQ(MenuRun().outcome(""), "waiting");
      writeDef(c.def);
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
    EXPECT_EQ(readFile(defOf()), "\"fix the roof\"\r\n");
    EXPECT_EQ(back.trimmedRow(5), "   fix the roof");
    EXPECT_EQ(back.trimmedRow(18), " The definition before is back.");
    EXPECT_EQ(back.trimmedRow(21), "");
    folder.reset();
  }

  // Once the definition is as kept, nothing is offered; any choice ends an offer too.
  session = dir.path();
  writeDef("\"fix the roof\"\r\n");
  EXPECT_EQ(MenuRun().outcome(""), "waiting");
  MenuRun again;
  EXPECT_EQ(again.outcome(""), "waiting");
  EXPECT_EQ(again.trimmedRow(18), "");
  writeDef("\"\"\r\n");
  MenuRun chosen;
  EXPECT_EQ(chosen.outcome("3{Escape}b"), "waiting");
  EXPECT_EQ(chosen.trimmedRow(18), "");
  EXPECT_EQ(chosen.terminal.bells(), 1);
}

TEST_F(MenuFlowTest, AReportSaysWhereItWasWrittenAndNeverReplacesOne) {
  writeDef("\"a problem\"\r\n");
  MenuRun run;
  EXPECT_EQ(run.outcome("4w"), "waiting");
  const fs::path first = dir.path() / "report-20261222-153012.md";
  const fs::path second = dir.path() / "report-20261222-153012-2.md";
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
  std::string shown = run.terminal.row(18) + run.terminal.row(19);
  EXPECT_EQ(trimmed(shown), " Report written to " + second.string());
  EXPECT_NE(readFile(first).find("a problem"), std::string::npos);
}

TEST_F(MenuFlowTest, FileFailuresEndInTheFatalStopNamingTheFile) {
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string file;
  };
  const Case cases[] = {
      {"history a file, in an old session",
       [&] {
         writeFile(session / "i", records({"an idea"}));
         writeFile(session / "history", "a file where the folder should be");
       },
       "history"},
      {"the store a folder", [&] { fs::create_directory(session / "store.sqlite"); },
       "store.sqlite"},
      {"a record file a hard link",
       [&] {
         writeFile(session / "outside", records({"not ours"}));
         fs::create_directories(session / "problem-1");
         fs::create_hard_link(session / "outside", session / "problem-1/y");
       },
       "problem-1/y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    session = folder.path();
    c.make();
    MenuRun run;
    EXPECT_EQ(run.outcome(""), "exited 1");
    EXPECT_EQ(test_support::fatalErrorShown(run.terminal), "Path/File access error");
    EXPECT_EQ(run.trimmedRow(12),
              " The file " + (session / c.file).string() + " could not be used.");
  }
}

TEST_F(MenuFlowTest, NewProblemGetsTheNextNumberAFolderOfItsOwnAndRestate) {
  writeDef("\"the first problem\"\r\n");
  MenuRun run;
  EXPECT_EQ(run.outcome("6"), "started ./restate");
  EXPECT_EQ(fs::current_path(), dir.path() / "problem-2");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "problem-2/restate"));
  EXPECT_EQ(fs::status(dir.path() / "problem-2").permissions() & fs::perms::all,
            fs::perms::owner_all);

  // Back from restate, the menu shows the new problem and counts its ideas alone.
  writeDef("\"the second\"\r\n", 2);
  writeFile(dir.path() / "problem-2/i", records({"one idea"}));
  MenuRun back;
  EXPECT_EQ(back.outcome(""), "waiting");
  EXPECT_TRUE(back.trimmedRow(4).ends_with("Problem 2 of 2")) << back.trimmedRow(4);
  EXPECT_EQ(back.trimmedRow(5), "   the second");
  EXPECT_EQ(back.trimmedRow(10), " Ideas stored: 1     Choices stored: 0     On the shortlist: 0");
}

TEST_F(MenuFlowTest, SwitchProblemListsThemAndEnterSwitches) {
  writeDef("\"fix the roof\"\r\n");
  writeFile(dir.path() / "problem-1/i", records({"tar", "tiles"}));
  EXPECT_EQ(MenuRun().outcome("n"), "started ./restate");
  MenuRun list;
  EXPECT_EQ(list.outcome("s"), "waiting");
  EXPECT_EQ(list.trimmedRow(4), " Switch to another problem");
  EXPECT_TRUE(list.trimmedRow(7).starts_with("   1  fix the roof")) << list.trimmedRow(7);
  EXPECT_TRUE(list.trimmedRow(7).ends_with("    2       0")) << list.trimmedRow(7);
  EXPECT_TRUE(list.trimmedRow(8).starts_with("   2  (nothing typed yet)")) << list.trimmedRow(8);
  EXPECT_TRUE(list.trimmedRow(8).ends_with(" <")) << list.trimmedRow(8);
  EXPECT_EQ(list.attributeAt({8, 1}), kHighlight);

  MenuRun switched;
  EXPECT_EQ(switched.outcome("7{Up}{Enter}"), "waiting");
  EXPECT_TRUE(switched.trimmedRow(4).ends_with("Problem 1 of 2")) << switched.trimmedRow(4);
  EXPECT_EQ(switched.trimmedRow(5), "   fix the roof");
  EXPECT_EQ(switched.trimmedRow(10),
            " Ideas stored: 2     Choices stored: 0     On the shortlist: 0");
  EXPECT_EQ(fs::current_path(), dir.path() / "problem-1");
  // The current problem is kept: the next start opens it.
  MenuRun later;
  EXPECT_EQ(later.outcome(""), "waiting");
  EXPECT_EQ(later.trimmedRow(5), "   fix the roof");
}

TEST_F(MenuFlowTest, SearchFindsAcrossProblemsNewestFirstAndEnterSwitches) {
  writeDef("\"fix the roof\"\r\n");
  writeFile(dir.path() / "problem-1/i", records({"patch the roof with tar"}));
  EXPECT_EQ(MenuRun().outcome("n"), "started ./restate");
  writeDef("\"stop the roof leak\"\r\n", 2);
  MenuRun found(localTime(2026, 12, 22, 16, 0, 0));
  EXPECT_EQ(found.outcome("8roof{Enter}"), "waiting");
  EXPECT_EQ(found.trimmedRow(22), " Found: 3");
  EXPECT_TRUE(
      found.trimmedRow(9).starts_with("    2 2026-12-22 16:00  definition  stop the roof leak"))
      << found.trimmedRow(9);
  EXPECT_TRUE(found.trimmedRow(11).starts_with("    1 2026-12-22 15:30  definition  fix the roof"))
      << found.trimmedRow(11);

  MenuRun switched;
  EXPECT_EQ(switched.outcome("froof{Enter}{Down}{Down}{Enter}"), "waiting");
  EXPECT_EQ(switched.trimmedRow(5), "   fix the roof");
  MenuRun nothing;
  EXPECT_EQ(nothing.outcome("fzebra{Enter}"), "waiting");
  EXPECT_EQ(nothing.trimmedRow(22), " Nothing found for those words.");
}

}  // namespace
}  // namespace vanto
