// The programs in a UTF-8 locale: characters outside ASCII typed, shown, stored and listed, the
// bytes of the files read back; wide characters refused with the bell.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "program_run.h"
#include "record_bytes.h"

namespace {

using namespace std::chrono_literals;
using namespace vanto::e2e;
using vanto::test_support::record;
using vanto::test_support::records;

constexpr std::string_view kUtf8Locale = "C.UTF-8";
constexpr std::chrono::milliseconds kBellTimeout = 5s;

// Typed as the user would; each shows as one cell.
constexpr std::string_view kStatement = "na\xc3\xafve \xd0\xb6\xd1\x83\xd0\xba plan";
constexpr std::string_view kDefinition =
    "caf\xc3\xa9 \xe2\x82\xac"
    "5 \xce\xa9";
constexpr std::string_view kWide = "\xe4\xb8\xad";    // a CJK ideograph: two cells
constexpr std::string_view kCombining = "e\xcc\x81";  // e and a combining acute
constexpr std::string_view kProblem =
    "cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
    "e";

class Utf8EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
    run_.placeStandIn(Program::Menu);
    run_.useLocale(kUtf8Locale);
  }

  void start(Program program) {
    run_.start(program);
    session_ = &run_.session();
  }

  std::optional<PaneScreen> waitForRow(int row, int column, std::string_view text) {
    return session_->waitForTextAt(row, column, text);
  }

  void waitFor(std::string_view text) {
    ASSERT_TRUE(session_->waitForText(text)) << "no \"" << text << "\"; " << failureScreen();
  }

  void waitForCursor(CursorPlace place) {
    ASSERT_TRUE(session_->waitForCursor(place)) << failureScreen();
  }

  // Types the text and waits for the bell it must ring.
  void typeExpectingBell(std::string_view text) {
    int before = session_->bells();
    session_->type(text);
    ASSERT_TRUE(session_->waitForBell(before, kBellTimeout)) << "no bell; " << failureScreen();
  }

  std::string failureScreen() const { return session_->failureScreen(); }

  void expectMenuStarted() {
    EXPECT_EQ(run_.waitForEnd(), 0) << failureScreen();
    EXPECT_TRUE(run_.standInStarted()) << "no menu; " << failureScreen();
  }

  ProgramRun run_;
  TmuxSession* session_ = nullptr;
};

TEST_F(Utf8EndToEndTest, RestateTakesUtf8LinesAndSavesTheDefinitionInUtf8) {
  start(Program::Restate);
  waitFor("Press any key to start");
  session_->press("x");
  waitFor("Press any key to continue");
  session_->press("Enter");
  ASSERT_NO_FATAL_FAILURE(waitForCursor({12, 4, true}));

  ASSERT_NO_FATAL_FAILURE(typeExpectingBell(kWide));
  ASSERT_NO_FATAL_FAILURE(typeExpectingBell(kCombining.substr(1)));
  session_->type(kStatement);
  // One cell per character: the cursor stands right after the 14 characters typed.
  ASSERT_NO_FATAL_FAILURE(waitForCursor({12, 18, true}));
  EXPECT_TRUE(waitForRow(12, 2, "? " + std::string(kStatement))) << failureScreen();
  session_->press("Enter");
  waitFor("Press 'K' to keep");
  session_->press("M");
  ASSERT_NO_FATAL_FAILURE(waitForCursor({18, 3, true}));

  // One euro too many, taken out again: Backspace takes the whole character.
  session_->type(
      "caf\xc3\xa9 \xe2\x82\xac\xe2\x82\xac"
      "5 \xce\xa9");
  session_->press({"Left", "Left", "Left", "BSpace"});
  EXPECT_TRUE(waitForRow(18, 1, "? " + std::string(kDefinition))) << failureScreen();
  session_->press("Enter");
  ASSERT_NO_FATAL_FAILURE(expectMenuStarted());
  EXPECT_EQ(run_.read("def"), "\"" + std::string(kDefinition) + "\"\r\n");
}

// A whole cycle answered with ideas of one's own in UTF-8; in the capture stage the responses
// are listed as typed, and an idea of 59 characters whose last would cross byte 60 of its record
// is stored without it.
TEST_F(Utf8EndToEndTest, IdeagenStoresAndListsUtf8Records) {
  run_.write("def", "\"" + std::string(kProblem) + "\"\r\n");
  start(Program::Ideagen);
  waitFor("Press any key to start");
  session_->press("Space");

  const std::string choices[] = {"\xc3\xa0 pied", "v\xc3\xa9lo \xe2\x82\xac",
                                 "\xd0\xbf\xd0\xb5\xd1\x88\xd0\xba\xd0\xbe\xd0\xbc \xce\xb1",
                                 "tr\xc3\xa8s bien"};
  for (const std::string& choice : choices) {
    SCOPED_TRACE(choice);
    waitFor("enter M otherwise press RETURN");
    auto header = waitForRow(3, 1, "  " + std::string(kProblem));
    EXPECT_TRUE(header) << failureScreen();
    session_->press("Enter");
    ASSERT_NO_FATAL_FAILURE(waitForCursor({20, 20, true}));
    session_->type(choice);
    session_->press("Enter");
    waitFor("are you sure ? y/n.");
    EXPECT_TRUE(waitForRow(20, 18, "? " + choice)) << failureScreen();
    session_->type("y");
  }
  waitFor("press any key");
  session_->press("Space");
  waitFor("Tell me any idea");
  ASSERT_NO_FATAL_FAILURE(waitForCursor({24, 3, true}));

  PaneScreen review = session_->capture();
  EXPECT_EQ(textFrom(review, 11), "   Your responses");
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(textFrom(review, 11 + i), "    " + choices[i]);
    // The record's red reaches column 64, as for a record of single bytes.
    EXPECT_EQ(review.at(11 + i, 64).background, 4);
  }

  // 57 letters and two of two bytes: 59 characters, but 61 bytes, more than the record holds.
  const std::string crossing = std::string(57, 'x') + "\xc3\xa9\xc3\xa8";
  session_->type(crossing);
  session_->press("Enter");
  waitFor("TOO LONG - RE-ENTER !");
  const std::string fitting = std::string(55, 'x') + "\xc3\xa9\xc3\xa8";
  session_->type(fitting);
  session_->press("Enter");
  waitFor("Any more ?");
  const std::string greek = "\xce\xb9\xce\xb4\xce\xad\xce\xb1";
  session_->type(greek);
  session_->press("Enter");
  EXPECT_TRUE(waitForRow(22, 1, "? " + greek)) << failureScreen();
  ASSERT_NO_FATAL_FAILURE(waitForCursor({24, 3, true}));
  session_->press("Enter");
  waitFor("Enter y/n.");
  session_->type("y");
  session_->press("Enter");
  ASSERT_NO_FATAL_FAILURE(expectMenuStarted());

  std::string expectedChoices;
  for (const std::string& choice : choices) expectedChoices += record(choice);
  EXPECT_EQ(run_.read("y"), expectedChoices);
  EXPECT_EQ(run_.read("i"), record(fitting) + record(greek));
}

TEST_F(Utf8EndToEndTest, TheMenuReviewListsUtf8Ideas) {
  run_.write("i", records({"\xc3\xa0 pied", "\xce\xb9\xce\xb4\xce\xad\xce\xb1"}));
  start(Program::Menu);
  waitFor("Press a number or a first letter");
  session_->press("3");
  waitFor(" P E  Idea");
  PaneScreen review = session_->capture();
  EXPECT_EQ(textFrom(review, 7), " . .  \xc3\xa0 pied");
  EXPECT_EQ(textFrom(review, 8), " . .  \xce\xb9\xce\xb4\xce\xad\xce\xb1");
  // The highlight of the first idea fills the row.
  EXPECT_EQ(review.at(7, 80).background, review.at(7, 1).background);
  EXPECT_NE(review.at(7, 80).background, review.at(8, 80).background);
}

}  // namespace
