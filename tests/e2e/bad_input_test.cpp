// What a user can type that the programs do not expect, at every line entry of the real
// programs: characters outside printable ASCII, control characters, a paste far longer than a
// line, keys typed while a fatal stop pauses, and a terminal made too small in mid-entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "program_run.h"
#include "record_bytes.h"
#include "trimmed.h"

namespace {

using namespace vanto::e2e;
using vanto::test_support::record;
using vanto::test_support::trimmed;
using namespace std::chrono_literals;

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr std::size_t kLongestLine = 255;
constexpr std::size_t kPasteLength = 3000;
constexpr std::chrono::milliseconds kBellTimeout{2000};
// Long enough for thousands of refused keys still queued before the next one.
constexpr std::chrono::milliseconds kResponsive{3000};
constexpr std::size_t kLongestIdea = 59;
constexpr int kSmallColumns = 60;
constexpr int kSmallRows = 20;
constexpr std::string_view kTooSmall =
    "VANTO needs a terminal of at least 80x24; this one is 60x20. Please enlarge it.";
constexpr std::string_view kTooLong = "TOO LONG - RE-ENTER !";
constexpr CursorPlace kPanelSecondEntry{21, 20, true};
constexpr int kProblemRow = 3;

// One key that has no business in a typed line, typed as text or pressed by tmux name.
struct BadKey {
  std::string_view text;
  std::string_view keyName;
};

const BadKey kBadKeys[] = {
    {"\xC3\xA9", {}},          // é: two bytes in UTF-8
    {"\xE2\x82\xAC", {}},      // €: three
    {"\xF0\x9F\x98\x80", {}},  // an emoji: four
    {{}, "C-a"},
    {{}, "C-z"},      // would suspend a program in cooked mode
    {{}, "C-s"},      // would stop the output under flow control
    {{}, "C-\\"},     // would quit a program in cooked mode
    {{}, "C-Space"},  // NUL
};

std::string definitionFile(std::string_view value) {
  std::string file(1, '"');
  file += value;
  file += "\"\r\n";
  return file;
}

// Where the line entry leaves the cursor after length characters: rows wrap at column 80 and a
// line that runs past the window's bottom scrolls it.
CursorPlace cursorAfter(CursorPlace entry, std::size_t length, int windowBottom) {
  auto offset = static_cast<int>(length) + entry.column - 1;
  return {std::min(entry.row + offset / kColumns, windowBottom), offset % kColumns + 1, true};
}

// A line entry of one program, the way to it, and what the program does with a value.
struct PromptCase {
  std::string name;
  Program program;
  std::optional<std::string_view> definition;
  void (*reach)(ProgramRun&);
  CursorPlace entry;
  int windowTop;
  int windowBottom;
  // Waits for the program's answer to the value entered and checks what it kept of it.
  void (*taken)(ProgramRun&, const std::string& value);
};

void PrintTo(const PromptCase& prompt, std::ostream* out) {
  *out << prompt.name;
}

void savedAsDefinition(ProgramRun& run, const std::string& value) {
  ASSERT_EQ(run.waitForEnd(kResponsive), 0) << run.failureScreen();
  EXPECT_TRUE(run.standInStarted());
  EXPECT_EQ(run.read("def"), definitionFile(value));
}

void savedAsTheMenusDefinition(ProgramRun& run, const std::string& value) {
  ASSERT_EQ(run.waitForEnd(kResponsive), 0) << run.failureScreen();
  EXPECT_TRUE(run.standInStarted());
  EXPECT_EQ(run.read(std::string(vanto::e2e::kMenuDefinitionFile)), definitionFile(value));
}

const PromptCase kPrompts[] = {
    {"RestateStatement", Program::Restate, std::nullopt,
     [](ProgramRun& run) { ASSERT_NO_FATAL_FAILURE(run.toRestateStatementEntry()); },
     vanto::e2e::kRestateStatementEntry, 12, kRows,
     [](ProgramRun& run, const std::string&) {
       ASSERT_TRUE(run.waitForText(vanto::e2e::kRestateKeyPrompt, kResponsive))
           << run.failureScreen();
     }},
    {"RestateFinalDefinition", Program::Restate, std::nullopt,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toRestateStatementEntry());
       ASSERT_NO_FATAL_FAILURE(run.toRestateFinalEntry());
     },
     vanto::e2e::kRestateFinalEntry, 12, kRows, savedAsDefinition},
    // def holds an empty item, so ideagen asks for the problem.
    {"IdeagenProblem", Program::Ideagen, "\"\"\r\n",
     [](ProgramRun& run) {
       ASSERT_TRUE(run.waitForText(vanto::e2e::kPressAnyKeyToStart)) << run.failureScreen();
       run.session().press("Space");
       ASSERT_TRUE(run.waitForCursor(vanto::e2e::kIdeagenProblemEntry)) << run.failureScreen();
     },
     vanto::e2e::kIdeagenProblemEntry, 1, kRows,
     [](ProgramRun& run, const std::string& value) {
       auto screen = run.waitForText(vanto::e2e::kIdeagenMenuKeyPrompt, kResponsive);
       ASSERT_TRUE(screen) << run.failureScreen();
       // A longer problem starts below its row by the fit rule and is covered there.
       if (value.size() <= 78) {
         EXPECT_EQ(trimmed(screen->rowText(kProblemRow)), "  " + value);
       }
     }},
    {"IdeagenWordPanel", Program::Ideagen, kProblemDefinition,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion());
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenPanel());
     },
     vanto::e2e::kIdeagenPanelEntry, 1, kRows,
     [](ProgramRun& run, const std::string&) {
       // An entry without a blank is a word or a number: the second entry follows.
       ASSERT_TRUE(run.waitForCursor(kPanelSecondEntry)) << run.failureScreen();
     }},
    {"IdeagenIdea", Program::Ideagen, kProblemDefinition,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion());
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenCapture());
     },
     vanto::e2e::kIdeagenCaptureEntry, 22, 24,
     [](ProgramRun& run, const std::string& value) {
       bool fits = value.size() <= kLongestIdea;
       ASSERT_TRUE(run.waitForText(fits ? kIdeagenAnyMore : kTooLong, kResponsive))
           << run.failureScreen();
       EXPECT_EQ(run.read("i"), fits ? record(value) : "");
     }},
    {"IdeagenMenuQuestion", Program::Ideagen, kProblemDefinition,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion());
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenCapture());
       run.session().press("Enter");
       ASSERT_TRUE(run.waitForText(vanto::e2e::kIdeagenMenuQuestion)) << run.failureScreen();
       ASSERT_TRUE(run.waitForCursor(vanto::e2e::kIdeagenCaptureEntry)) << run.failureScreen();
     },
     vanto::e2e::kIdeagenCaptureEntry, 22, 24,
     [](ProgramRun& run, const std::string&) {
       // Neither yes nor no: only a new "? " on the bottom row, and the question still holds.
       auto asked = run.session().waitFor(
           [](const PaneScreen& s) { return trimmed(s.rowText(24)) == "?"; }, kResponsive);
       ASSERT_TRUE(asked) << run.failureScreen();
       ASSERT_TRUE(run.waitForCursor(vanto::e2e::kIdeagenCaptureEntry)) << run.failureScreen();
       run.session().type("y");
       run.session().press("Enter");
       EXPECT_EQ(run.waitForEnd(), 0) << run.failureScreen();
       EXPECT_TRUE(run.standInStarted());
     }},
    {"MenuProblem", Program::Menu, std::nullopt,
     [](ProgramRun& run) { ASSERT_NO_FATAL_FAILURE(run.toMenuProblemEntry()); },
     vanto::e2e::kMenuProblemEntry, 1, kRows, savedAsTheMenusDefinition},
};

class PromptTest : public ::testing::TestWithParam<PromptCase> {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
    const PromptCase& prompt = GetParam();
    if (prompt.definition) run_.write("def", *prompt.definition);
    for (Program started : {Program::Menu, Program::Ideagen}) run_.placeStandIn(started);
    run_.start(prompt.program);
    ASSERT_NO_FATAL_FAILURE(prompt.reach(run_));
  }

  // The screen shows the line as the value (as much of it as the window holds), ending at the
  // cursor with nothing after it.
  bool showsLine(const PaneScreen& screen, const std::string& value) const {
    const PromptCase& prompt = GetParam();
    CursorPlace cursor = cursorAfter(prompt.entry, value.size(), prompt.windowBottom);
    if (screen.at(cursor.row, cursor.column).character != U' ') return false;
    auto end =
        static_cast<std::size_t>((cursor.row - prompt.windowTop) * kColumns + cursor.column - 1);
    std::size_t visible = std::min(end, value.size());
    std::string shown;
    for (std::size_t cell = end - visible; cell < end; ++cell) {
      int row = prompt.windowTop + static_cast<int>(cell) / kColumns;
      int column = static_cast<int>(cell) % kColumns + 1;
      shown += screen.rowText(row)[static_cast<std::size_t>(column - 1)];
    }
    return shown == value.substr(value.size() - visible);
  }

  // The line stands as the value and the cursor waits right after it.
  void expectLine(const std::string& value) {
    const PromptCase& prompt = GetParam();
    CursorPlace cursor = cursorAfter(prompt.entry, value.size(), prompt.windowBottom);
    ASSERT_TRUE(run_.waitForCursor(cursor)) << "line \"" << value << "\"; " << run_.failureScreen();
    ASSERT_TRUE(run_.session().waitFor([&](const PaneScreen& s) { return showsLine(s, value); }))
        << "line \"" << value << "\"; " << run_.failureScreen();
  }

  void expectBellAfter(int bellsBefore) {
    ASSERT_TRUE(run_.session().waitForBell(bellsBefore, kBellTimeout))
        << "no bell; " << run_.failureScreen();
  }

  ProgramRun run_;
};

TEST_P(PromptTest, RefusesKeysOutsidePrintableAsciiWithTheBellAsOneKeyEach) {
  run_.session().type("a");
  ASSERT_NO_FATAL_FAILURE(expectLine("a"));
  for (const BadKey& key : kBadKeys) {
    SCOPED_TRACE(key.keyName.empty() ? "text of " + std::to_string(key.text.size()) + " bytes"
                                     : std::string(key.keyName));
    int bells = run_.session().bells();
    if (key.keyName.empty()) {
      run_.session().type(key.text);
    } else {
      run_.session().press(std::string(key.keyName));
    }
    ASSERT_NO_FATAL_FAILURE(expectBellAfter(bells));
    ASSERT_NO_FATAL_FAILURE(expectLine("a"));
  }
  run_.session().type("b");
  ASSERT_NO_FATAL_FAILURE(expectLine("ab"));
  run_.session().press("Enter");
  ASSERT_NO_FATAL_FAILURE(GetParam().taken(run_, "ab"));
}

TEST_P(PromptTest, TakesTheFirst255CharactersOfALongPasteAndAnswersRightAfter) {
  std::string paste;
  for (std::size_t i = 0; i < kPasteLength; ++i) paste += static_cast<char>('0' + i % 10);
  const std::string kept = paste.substr(0, kLongestLine);
  int bells = run_.session().bells();
  run_.session().type(paste);
  ASSERT_NO_FATAL_FAILURE(expectLine(kept));
  ASSERT_NO_FATAL_FAILURE(expectBellAfter(bells));

  auto pressed = std::chrono::steady_clock::now();
  run_.session().press("Enter");
  ASSERT_NO_FATAL_FAILURE(GetParam().taken(run_, kept));
  EXPECT_LT(std::chrono::steady_clock::now() - pressed, kResponsive);
}

TEST_P(PromptTest, ATooSmallTerminalSaysSoAndTheEntryGoesOnWhereItWas) {
  run_.session().type("ab");
  ASSERT_NO_FATAL_FAILURE(expectLine("ab"));
  PaneScreen before = run_.session().capture();

  run_.session().resize(kSmallColumns, kSmallRows);
  ASSERT_TRUE(run_.session().waitFor([](const PaneScreen& s) {
    return s.flowingText() == kTooSmall;
  })) << run_.failureScreen();
  run_.session().type("cd");
  run_.session().resize(kColumns, kRows);
  ASSERT_NO_FATAL_FAILURE(expectLine("abcd"));

  // Every cell is back as it was, colours included, apart from the two typed meanwhile.
  PaneScreen after = run_.session().capture();
  CursorPlace typed = cursorAfter(GetParam().entry, 2, GetParam().windowBottom);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
      const auto& now = after.at(row, column);
      const auto& then = before.at(row, column);
      bool typedMeanwhile =
          row == typed.row && column - typed.column >= 0 && column - typed.column < 2;
      char32_t expected = typedMeanwhile ? U"cd"[column - typed.column] : then.character;
      EXPECT_EQ(now.character, expected);
      EXPECT_EQ(now.foreground, then.foreground);
      EXPECT_EQ(now.background, then.background);
      EXPECT_EQ(now.blink, then.blink);
      if (HasFailure()) return;
    }
  }
  run_.session().press("Enter");
  ASSERT_NO_FATAL_FAILURE(GetParam().taken(run_, "abcd"));
}

INSTANTIATE_TEST_SUITE_P(Prompts, PromptTest, ::testing::ValuesIn(kPrompts),
                         [](const auto& row) { return row.param.name; });

class SingleKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
  }

  ProgramRun run_;
};

// Read as two keys, the second byte would answer the next suggestion's menu-key prompt and
// open the word panel, where the M would then be typed instead of leaving for the menu.
TEST_F(SingleKeyTest, ACharacterOutsideAsciiAnswersAKeyPromptAsOneKey) {
  run_.write("def", kProblemDefinition);
  run_.placeStandIn(Program::Menu);
  run_.start(Program::Ideagen);
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenSuggestion());
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenPanel());
  run_.session().type("a b");
  run_.session().press("Enter");
  ASSERT_TRUE(run_.waitForText(vanto::e2e::kIdeagenAreYouSure)) << run_.failureScreen();
  run_.session().type("\xC3\xA9");
  ASSERT_TRUE(run_.waitForText(vanto::e2e::kIdeagenMenuKeyPrompt)) << run_.failureScreen();
  run_.session().press("M");
  EXPECT_EQ(run_.waitForEnd(), 0) << run_.failureScreen();
  EXPECT_TRUE(run_.standInStarted());
  EXPECT_EQ(run_.read("y"), record("a b")) << "the key confirmed the choice";
}

// Keys typed ahead of the stop and during its pause are thrown away; only a key pressed after
// it ends the program.
TEST_F(SingleKeyTest, KeysTypedBeforeTheFatalStopsKeyWaitAreDiscarded) {
  run_.start(Program::Ideagen);  // no def: the stop for "File not found" after the first key
  ASSERT_TRUE(run_.waitForText(vanto::e2e::kPressAnyKeyToStart)) << run_.failureScreen();
  run_.session().press({"Space", "a", "b", "c"});
  ASSERT_TRUE(run_.waitForText(vanto::e2e::kHitAnyKey)) << run_.failureScreen();
  run_.session().type("def");
  EXPECT_FALSE(run_.waitForEnd(1500ms)) << "a key typed ahead ended the program";
  run_.session().press("x");
  EXPECT_EQ(run_.waitForEnd(), 1) << run_.failureScreen();
  run_.expectTerminalRestored();
}

}  // namespace
