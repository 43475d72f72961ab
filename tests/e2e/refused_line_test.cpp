// A line the entry refuses ("Redo from start") in the real programs: Up brings it back, the
// programs' log keeps it, and restate's rows stand as if the mended line had been typed first.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "program_run.h"

namespace {

using namespace vanto::e2e;

constexpr std::string_view kRedoFromStart = "Redo from start";
constexpr std::string_view kLogFile = "log.txt";
constexpr std::string_view kRefusedKind = "\trefused\t";
// Kept one below the other, they lead to the best definition's entry.
constexpr std::array<std::string_view, 4> kStatementsBeforeReentry{"s1", "s2", "s3", "s4"};

class RefusedLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
  }

  // Waits until the row of the visible cursor ends, right before it, with the text.
  bool cursorRowEndsWith(std::string_view text) {
    return run_.session()
        .waitFor([&](const PaneScreen& screen) {
          CursorPlace cursor = run_.session().cursor();
          if (!cursor.visible || cursor.row < 1) return false;
          std::string before = textFrom(screen, cursor.row, 1);
          before.resize(static_cast<std::size_t>(cursor.column - 1), ' ');
          return before.ends_with(text);
        })
        .has_value();
  }

  // Quotes the line brought back, so that the entry takes it whole.
  void quoteAndEnter() {
    run_.session().press(std::vector<std::string>{"Home", "IC"});
    run_.session().type("\"");
    run_.session().press("End");
    run_.session().type("\"");
    run_.session().press("Enter");
  }

  ProgramRun run_;
};

struct RefusedEntry {
  const char* name;
  Program program;
  std::function<void(ProgramRun&)> toEntry;
  const char* refused;
  // What the screen shows once the quoted line is taken.
  std::function<void(ProgramRun&)> expectTaken;
};

void PrintTo(const RefusedEntry& entry, std::ostream* out) {
  *out << entry.name;
}

void toBestDefinitionEntry(ProgramRun& run) {
  run.toRestateStatementEntry();
  int entryRow = kRestateStatementEntry.row;
  for (std::string_view statement : kStatementsBeforeReentry) {
    run.session().type(statement);
    run.session().press("Enter");
    if (statement == kStatementsBeforeReentry.back()) break;
    ASSERT_TRUE(run.waitForText(kRestateKeyPrompt)) << run.failureScreen();
    run.session().press("K");
    entryRow += 2;
    ASSERT_TRUE(run.session().waitForCursor({entryRow, kRestateStatementEntry.column, true}))
        << run.failureScreen();
  }
  ASSERT_TRUE(run.waitForCursor({23, 5, true})) << run.failureScreen();
}

const RefusedEntry kRefusedEntries[] = {
    {"RestateStatement", Program::Restate, [](ProgramRun& run) { run.toRestateStatementEntry(); },
     "cut, costs",
     [](ProgramRun& run) {
       auto screen = run.session().waitForTextAt(14, 3, std::string(kRestateKeyPrompt));
       ASSERT_TRUE(screen) << run.failureScreen();
       EXPECT_EQ(textFrom(*screen, 12), " ? \"cut, costs\"");
       EXPECT_TRUE(textFrom(*screen, 13).starts_with("  how to ")) << screen->text();
       EXPECT_FALSE(screen->contains(kRedoFromStart)) << screen->text();
     }},
    {"RestateBestDefinition", Program::Restate, toBestDefinitionEntry, "fewer, better",
     [](ProgramRun& run) {
       auto screen = run.session().waitForTextAt(13, 3, std::string(kRestateKeyPrompt));
       ASSERT_TRUE(screen) << run.failureScreen();
       EXPECT_EQ(textFrom(*screen, 12), " fewer, better");
     }},
    {"IdeagenCapture", Program::Ideagen,
     [](ProgramRun& run) {
       run.toIdeagenSuggestion();
       run.toIdeagenCapture();
     },
     "bus, then walk",
     [](ProgramRun& run) {
       ASSERT_TRUE(run.waitForText(kIdeagenAnyMore)) << run.failureScreen();
       EXPECT_NE(run.read("i").find("bus, then walk"), std::string::npos) << run.read("i");
     }},
};

class RefusedEntryTest : public RefusedLineTest,
                         public ::testing::WithParamInterface<RefusedEntry> {};

TEST_P(RefusedEntryTest, UpBringsTheRefusedLineBackAndTheLogKeepsIt) {
  const RefusedEntry& entry = GetParam();
  run_.write("def", kProblemDefinition);
  run_.placeStandIn(Program::Menu);
  run_.start(entry.program);
  ASSERT_NO_FATAL_FAILURE(entry.toEntry(run_));

  run_.session().type(entry.refused);
  run_.session().press("Enter");
  ASSERT_TRUE(run_.waitForText(kRedoFromStart)) << run_.failureScreen();
  ASSERT_TRUE(cursorRowEndsWith("? ")) << run_.failureScreen();
  run_.session().press("Up");
  EXPECT_TRUE(cursorRowEndsWith("? " + std::string(entry.refused))) << run_.failureScreen();
  EXPECT_NE(run_.read(std::string(kLogFile)).find(std::string(kRefusedKind) + entry.refused + "\n"),
            std::string::npos)
      << run_.read(std::string(kLogFile));

  // The line is no longer empty: Up only rings now.
  int bells = run_.session().bells();
  run_.session().press("Up");
  EXPECT_TRUE(run_.session().waitForBell(bells)) << run_.failureScreen();

  quoteAndEnter();
  ASSERT_NO_FATAL_FAILURE(entry.expectTaken(run_));
}

INSTANTIATE_TEST_SUITE_P(Entries, RefusedEntryTest, ::testing::ValuesIn(kRefusedEntries),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
