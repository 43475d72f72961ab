// What the user types is kept whole from one program to the next: a definition with double
// quotes in it through restate, the menu (as typed) and ideagen's header (as `def` holds it); an
// idea of two-byte letters too long for its record refused, never stored cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_run.h"
#include "programs_under_test.h"
#include "record_bytes.h"

namespace {

using namespace vanto::e2e;
using vanto::test_support::record;
namespace fs = std::filesystem;

constexpr std::string_view kUtf8Locale = "LC_ALL=C.UTF-8";
constexpr std::string_view kTooLong = "TOO LONG - RE-ENTER !";

// The menu shows the problem at row 5 after three blanks; ideagen's header at row 3, column 3.
constexpr int kMenuProblemRow = 5;
constexpr int kMenuProblemColumn = 4;
constexpr int kHeaderProblemRow = 3;
constexpr int kHeaderProblemColumn = 3;

std::string letters(std::string_view letter, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += letter;
  return text;
}

class TypedTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
  }
  ProgramRun run_;
};

TEST_F(TypedTextTest, ADefinitionWithDoubleQuotesReadsBackWholeInTheMenuAndIdeagen) {
  constexpr std::string_view kTyped = "sell 12\" pizzas to \"foodies\" fast";
  constexpr std::string_view kReadBack = "sell 12' pizzas to 'foodies' fast";
  // restate hands over to the real menu, and the menu to the real ideagen.
  for (Program program : {Program::Menu, Program::Ideagen}) {
    fs::create_symlink(programsFolder() / nameOf(program), run_.folder() / nameOf(program));
  }
  run_.start(Program::Restate);
  ASSERT_NO_FATAL_FAILURE(run_.toRestateStatementEntry());
  ASSERT_NO_FATAL_FAILURE(run_.toRestateFinalEntry());
  run_.session().type(kTyped);
  run_.session().press("Enter");

  ASSERT_NO_FATAL_FAILURE(run_.toMenu());
  EXPECT_EQ(run_.read("def"), "\"" + std::string(kReadBack) + "\"\r\n");
  EXPECT_TRUE(run_.session().waitForTextAt(kMenuProblemRow, kMenuProblemColumn, kTyped))
      << run_.failureScreen();

  run_.session().type("2");
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenSuggestion());
  EXPECT_TRUE(run_.session().waitForTextAt(kHeaderProblemRow, kHeaderProblemColumn, kReadBack))
      << run_.failureScreen();
}

// In UTF-8 each of these letters is two bytes: 31 of them take 62 bytes of a 60-byte record.
TEST_F(TypedTextTest, AnIdeaOfTwoByteLettersTooLongForItsRecordIsRefusedNotCut) {
  constexpr std::string_view kZhe = "\xd0\x96";
  struct Case {
    const char* name;
    std::string idea;
    std::string_view answer;
    std::string storedAfter;
  };
  const Case cases[] = {
      {"31 Cyrillic letters, 62 bytes", letters(kZhe, 31), kTooLong, ""},
      {"30 Cyrillic letters, 60 bytes", letters(kZhe, 30), kTooLong, ""},
      {"29 Cyrillic letters, 58 bytes", letters(kZhe, 29), kIdeagenAnyMore,
       record(letters(kZhe, 29))},
  };
  run_.write("def", kProblemDefinition);
  run_.placeStandIn(Program::Menu);
  run_.start(Program::Ideagen, {"env", std::string(kUtf8Locale)});
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenSuggestion());
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenCapture());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_.session().type(c.idea);
    run_.session().press("Enter");
    // The answer stands on the row below the typed idea, the bottom row's "? " under it.
    auto answered = run_.session().waitFor([&](const PaneScreen& screen) {
      return textFrom(screen, 22) == "? " + c.idea &&
             textFrom(screen, 23).find(c.answer) != std::string::npos &&
             textFrom(screen, 24) == "?";
    });
    EXPECT_TRUE(answered) << run_.failureScreen();
    EXPECT_EQ(run_.exists("i") ? run_.read("i") : "", c.storedAfter);
  }
}

}  // namespace
