#include "idea_capture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "record_bytes.h"
#include "scripted_terminal.h"
#include "temp_dir.h"
#include "trimmed.h"
#include "white_on_blue.h"

namespace vanto {
namespace {

using namespace test_support;

constexpr std::string_view kProblem = "travel to work";
constexpr std::string_view kFourthChoice = "bus  lane";
constexpr std::string_view kIdeaPrompt =
    " Tell me any idea that you may have ( or press RETURN if none arise)";
constexpr std::string_view kAnyMore = "Any more ? (just enter the idea or simply press return)";
constexpr std::string_view kTooLong = "        TOO LONG - RE-ENTER !";
constexpr std::string_view kQuestionFirstRow =
    " Do you want to return to the MENU to pick out those which are practical and";
constexpr std::string_view kQuestionSecondRow = " effective ideas ? Enter y/n.";
constexpr std::string_view kJustWait = "OK ! Just wait a moment";
constexpr int kEntryTop = 22;

const Attribute kWhiteOnRed = Attribute::of(15, 4, false);
const Attribute kWhiteOnGreen = Attribute::of(15, 2, false);

// The stage as the idea flow enters it after a first cycle: four choices and five suggestions on
// disk, no idea yet, the extra suggestion above and the cursor on row 8.
struct Stage {
  Stage() {
    dir.write("y",
              records({"choice one", "choice two", "choice three", std::string(kFourthChoice)}));
    dir.write("c", records({"sugg 1", "sugg 2", "sugg 3", "sugg 4", "sugg 5"}));
    screen.setColours({15, 1});
    screen.resetWindow();
    screen.clearWindow();
    screen.moveCursor({8, 1});
  }

  // Runs the stage on the keys and says how it ended; what it returned is in captured.
  std::string capture(std::string_view keys) {
    terminal.type(keys);
    return outcomeOf(
        [&] { captured = IdeaCapture(screen).captureIdeas(kProblem, kFourthChoice, counters); });
  }

  std::string trimmedRow(int r) const { return trimmed(screen.image().rowText(r)); }
  std::vector<std::string> entryRows() const {
    return {trimmedRow(kEntryTop), trimmedRow(kEntryTop + 1), trimmedRow(kEntryTop + 2)};
  }
  Attribute attributeAt(Position p) const { return screen.image().at(p).attribute; }

  TempDir dir;
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "ideagen"};
  RecordCounters counters{5, 1, 6};
  std::optional<IdeaCapture::Captured> captured;
};

// Gives each TEST_F a fresh Stage. Tests that loop over cases use plain TEST and build a Stage per
// case, so files and counters of one case don't reach the next. The leading :: is needed because
// plain testing means vanto::testing here.
class IdeaCaptureTest : public ::testing::Test, protected Stage {};

TEST_F(IdeaCaptureTest, WaitsForAKeyOnRedBeforeClearing) {
  EXPECT_EQ(capture(""), "waiting");
  EXPECT_EQ(trimmedRow(8), "    press any key");
  EXPECT_EQ(attributeAt({8, 5}), kWhiteOnRed);
}

TEST_F(IdeaCaptureTest, ListsTheRecentRecordsOnRedUnderTheHeader) {
  dir.write("i", records({"an idea of an earlier run"}));
  EXPECT_EQ(capture("k"), "waiting");

  EXPECT_EQ(trimmedRow(3), "  " + std::string(kProblem));
  EXPECT_EQ(trimmedRow(5), " Last idea : " + std::string(kFourthChoice));
  EXPECT_EQ(trimmedRow(6), "");
  EXPECT_EQ(trimmedRow(7), "");
  // The whole screen was cleared to red before the header went on it.
  EXPECT_EQ(attributeAt({7, 1}), kWhiteOnRed);
  EXPECT_EQ(attributeAt({1, 80}), kWhiteOnRed);

  const std::vector<std::string> listing = {
      "    most recent ideas:",
      "",
      "    your ideas:",
      "   Your responses",
      "    choice two",
      "    choice three",
      "    " + std::string(kFourthChoice),
      "   My ideas :",
      "    sugg 3",
      "    sugg 4",
      "    sugg 5",
  };
  for (std::size_t i = 0; i < listing.size(); ++i) {
    EXPECT_EQ(trimmedRow(8 + static_cast<int>(i)), listing[i]) << "row " << 8 + i;
  }
  EXPECT_EQ(attributeAt({8, 5}), kWhiteOnBlue);
  EXPECT_EQ(trimmedRow(8 + static_cast<int>(listing.size())), "");

  EXPECT_EQ(entryRows(), (std::vector<std::string>{"", std::string(kIdeaPrompt), "?"}));
  for (int r = kEntryTop; r < kEntryTop + 3; ++r) {
    EXPECT_EQ(attributeAt({r, 80}), kWhiteOnGreen) << "row " << r;
  }
}

TEST_F(IdeaCaptureTest, LongListingsScrollInsideTheirRowsOnly) {
  std::vector<std::string> ideas;
  for (int i = 1; i <= 12; ++i) ideas.push_back("idea " + std::to_string(i));
  dir.write("i", records(ideas));
  counters.ideas = 3;  // lists every record of the file
  EXPECT_EQ(capture("k"), "waiting");

  // 23 lines in 14 rows, the last line end leaving the bottom row blank: the title and the first
  // ideas scrolled away, rows 6 and 7 above and the entry area below stay as they were.
  EXPECT_EQ(trimmedRow(7), "");
  EXPECT_EQ(trimmedRow(8), "    idea 8");
  EXPECT_EQ(trimmedRow(20), "    sugg 5");
  EXPECT_EQ(trimmedRow(21), "");
  EXPECT_EQ(trimmedRow(kEntryTop + 1), kIdeaPrompt);
  EXPECT_EQ(trimmedRow(5), " Last idea : " + std::string(kFourthChoice));
}

struct IdeaCase {
  const char* name;
  std::string idea;
  // Decides the expected file, idea counter and working text together: a refused idea must leave
  // all three as they were.
  bool stored;
  std::vector<std::string> entryRowsAfter;  // once the stage waits for the next line
};

// Each case is seen once while the stage waits for the next line, and once run to its end.
TEST(IdeaCaptureIdeas, ChecksTheLengthOfEachIdea) {
  const std::string idea59(59, 'a');
  const std::string idea60(60, 'b');
  const IdeaCase cases[] = {
      {"59 characters", idea59, true, {"? " + idea59, std::string(kAnyMore), "?"}},
      {"2 characters", "ab", true, {"? ab", std::string(kAnyMore), "?"}},
      {"60 characters", idea60, false, {"? " + idea60, std::string(kTooLong), "?"}},
      // The entry area is wiped and the prompt shown again.
      {"1 character", "x", false, {"", std::string(kIdeaPrompt), "?"}},
  };
  for (const IdeaCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    EXPECT_EQ(stage.capture("k" + c.idea + "{Enter}"), "waiting");
    EXPECT_EQ(stage.entryRows(), c.entryRowsAfter);
    EXPECT_EQ(stage.dir.read("i"), c.stored ? record(c.idea) : "");

    Stage ended;
    ASSERT_EQ(ended.capture("k" + c.idea + "{Enter}{Enter}n{Enter}"), "returned");
    EXPECT_EQ(ended.captured->nextIdea, c.stored ? 2 : 1);
    EXPECT_EQ(ended.captured->workingText, c.stored ? c.idea : kFourthChoice);
  }
}

// In UTF-8 the limit counts the bytes the record holds, so that no idea is stored cut short; the
// slip of one character is one character of however many bytes.
TEST(IdeaCaptureIdeas, Utf8IdeasAreMeasuredInTheBytesOfTheRecord) {
  auto accented = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\xc3\xa9";
    return text;
  };
  struct Case {
    const char* name;
    std::string idea;
    std::string storedRecord;  // empty when nothing is stored
    std::vector<std::string> entryRowsAfter;
  };
  const std::string cyrillic31 = [] {
    std::string text;
    for (int i = 0; i < 31; ++i) text += "\xd0\x96";  // Zhe
    return text;
  }();
  const Case cases[] = {
      {"29 characters in 58 bytes",
       accented(29),
       accented(29) + "  ",
       {"? " + accented(29), std::string(kAnyMore), "?"}},
      {"29 characters and a blank in 59 bytes",
       accented(29) + "a",
       accented(29) + "a ",
       {"? " + accented(29) + "a", std::string(kAnyMore), "?"}},
      {"30 characters in 60 bytes",
       accented(30),
       "",
       {"? " + accented(30), std::string(kTooLong), "?"}},
      {"31 Cyrillic letters", cyrillic31, "", {"? " + cyrillic31, std::string(kTooLong), "?"}},
      {"1 character in 2 bytes", accented(1), "", {"", std::string(kIdeaPrompt), "?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    stage.terminal.speakUtf8();
    EXPECT_EQ(stage.capture("k" + c.idea + "{Enter}"), "waiting");
    EXPECT_EQ(stage.entryRows(), c.entryRowsAfter);
    EXPECT_EQ(stage.dir.read("i"), c.storedRecord);
  }
}

TEST_F(IdeaCaptureTest, EmptyLineAtOnceAsksTheMenuQuestion) {
  EXPECT_EQ(capture("k{Enter}"), "waiting");
  EXPECT_EQ(entryRows(), (std::vector<std::string>{std::string(kQuestionFirstRow),
                                                   std::string(kQuestionSecondRow), "?"}));
  Stage ended;
  ASSERT_EQ(ended.capture("k{Enter}n{Enter}"), "returned");
  EXPECT_EQ(ended.captured->nextIdea, 1);
  EXPECT_EQ(ended.captured->workingText, kFourthChoice);
}

TEST_F(IdeaCaptureTest, StoresEveryIdeaAndReturnsOnNo) {
  ASSERT_EQ(capture("k"
                    "walk on fine days{Enter}"
                    "x{Enter}"
                    "share a car{Enter}"
                    "cycle{Enter}"
                    "{Enter}"
                    "yes{Enter}no{Enter}{Enter}N{Enter}"),
            "returned");
  EXPECT_EQ(terminal.keysLeft(), 0u);

  EXPECT_EQ(dir.read("i"), records({"walk on fine days", "share a car", "cycle"}));
  EXPECT_EQ(captured->nextIdea, 4);
  EXPECT_EQ(captured->workingText, "cycle");

  // Only "? " came again for the answers that did not act; then the closing text.
  EXPECT_EQ(entryRows(),
            (std::vector<std::string>{"? N", "                 " + std::string(kJustWait), ""}));
  const int closingRow = kEntryTop + 1;
  EXPECT_EQ(attributeAt({closingRow, 17}), kWhiteOnGreen);
  EXPECT_EQ(attributeAt({closingRow, 18}), Attribute::of(0, 2, true));
  EXPECT_EQ(attributeAt({closingRow, 18 + static_cast<int>(kJustWait.size()) - 1}),
            Attribute::of(0, 2, true));

  EXPECT_EQ(screen.windowTop(), 1);
  EXPECT_EQ(screen.windowBottom(), kScreenRows);
  EXPECT_EQ(screen.cursor(), (Position{1, 1}));
  EXPECT_EQ(screen.currentAttribute(), kWhiteOnBlue);
}

TEST(IdeaCaptureAnswers, YesStartsTheMenuWithTheIdeasAlreadyOnDisk) {
  for (const char* answer : {"y", "Y"}) {
    SCOPED_TRACE(answer);
    Stage stage;
    EXPECT_EQ(stage.capture(std::string("kcar pool{Enter}{Enter}") + answer + "{Enter}"),
              "started ./menu");
    EXPECT_EQ(stage.dir.read("i"), record("car pool"));
  }
}

}  // namespace
}  // namespace vanto
