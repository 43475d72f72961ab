// ideagen in a real terminal: a whole cycle of four turns, the extra suggestion and the capture
// stage, then the hand-over to ./menu, with the record files read back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "console/colours.h"
#include "expect_text.h"
#include "program_run.h"
#include "record_bytes.h"
#include "screen_texts.h"
#include "trimmed.h"

namespace {

using vanto::Colours;
using vanto::kBlue;
using vanto::kBrightWhite;
using vanto::kCyan;
using vanto::kGreen;
using vanto::kRed;
using vanto::kYellow;
using namespace vanto::e2e;
using vanto::test_support::record;
using vanto::test_support::trimmed;

constexpr std::string_view kProblem = "travel to work, cheaply";
constexpr std::string_view kThatSuggestsToMe = "That suggests to me";
constexpr std::string_view kMostRecentIdeas = "most recent ideas:";

constexpr int kSuggestionRow = 6;
constexpr int kFirstPanelRow = 11;
constexpr int kPanelWordColumn = 18;  // after "k. " from column 15
constexpr int kChoiceRow = 20;
constexpr int kChoiceColumn = 12;

// The suggestion as the screen shows it; one too long for row 6 starts on row 7.
std::string shownSuggestion(const PaneScreen& screen) {
  // Column 3 skips the two blanks that row 6 starts with. The equality below can hold only because
  // textFrom leaves out the blanks at the end of the row.
  std::string shown = textFrom(screen, kSuggestionRow, 3);
  if (shown == kThatSuggestsToMe) return textFrom(screen, kSuggestionRow + 1, 1);
  // Drops the phrase and the one blank after it, 19 + 1 characters. A row 6 without the phrase
  // could be shorter than that, and substr would then throw, so call this only with a suggestion
  // on the screen.
  return shown.substr(kThatSuggestsToMe.size() + 1);
}

Colours coloursAt(const PaneScreen& screen, int row, int column) {
  return {screen.at(row, column).foreground, screen.at(row, column).background};
}

// One turn's panel entries, typed as they stand, and the choice they make of the panel words.
struct Turn {
  // An empty entry stands for Enter pressed with nothing typed.
  std::vector<std::string> entries;
  // The panel words are known only once the screen has been read, so the expected choice is worked
  // out then. A plain function pointer is enough because the lambdas capture nothing.
  std::string (*choice)(const std::vector<std::string>& words);
};

class IdeagenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
    run_.write("def", "\"" + std::string(kProblem) + "\"\r\n");
    run_.placeStandIn(Program::Menu);
    run_.start(Program::Ideagen);
    session_ = &run_.session();
  }

  PaneScreen waitForText(std::string_view text) { return expectText(*session_, text); }

  ProgramRun run_;
  TmuxSession* session_ = nullptr;
};

TEST_F(IdeagenTest, OneCycleAndTheCaptureStageThenTheMenu) {
  PaneScreen start = waitForText(kPressAnyKeyToStart);
  EXPECT_EQ(start.rowText(17).find(kPressAnyKeyToStart), 19u);
  EXPECT_EQ(coloursAt(start, 17, 20), (Colours{kBrightWhite, kBlue}));
  session_->press("Space");

  const Turn turns[] = {
      {{"1", "rope", ""}, [](const auto& words) { return words[0] + " rope "; }},
      {{"go by bus"}, [](const auto&) { return std::string("go by bus"); }},
      {{"", "", ""}, [](const auto&) { return std::string("  "); }},
      {{"8", "3", ""}, [](const auto& words) { return words[7] + " " + words[2] + " "; }},
  };
  std::vector<std::string> suggestions;
  std::vector<std::string> choices;
  for (std::size_t turn = 0; turn < std::size(turns); ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn + 1));
    PaneScreen shown = waitForText(kIdeagenMenuKeyPrompt);
    suggestions.push_back(shownSuggestion(shown));
    EXPECT_EQ(coloursAt(shown, kSuggestionRow, 3), (Colours{kBrightWhite, kGreen}));
    if (turn == 0) {
      EXPECT_EQ(textFrom(shown, 3, 1), "  " + std::string(kProblem));
      EXPECT_EQ(textFrom(shown, 5, 1), " Last idea : " + std::string(kProblem));
      EXPECT_EQ(coloursAt(shown, 1, 1), (Colours{kYellow, kRed}));
      EXPECT_EQ(coloursAt(shown, 5, 2), (Colours{kBrightWhite, kBlue}));
    } else {
      EXPECT_EQ(textFrom(shown, 5, 1), trimmed(" Last idea : " + choices.back()));
    }
    session_->press("Enter");

    PaneScreen panel = waitForText(kIdeagenOwnIdeaPhrase);
    std::vector<std::string> words;
    for (int row = kFirstPanelRow; row < kFirstPanelRow + 8; ++row) {
      words.push_back(textFrom(panel, row, kPanelWordColumn));
    }
    EXPECT_EQ(coloursAt(panel, kFirstPanelRow, 5), (Colours{kBrightWhite, kRed}));
    for (const std::string& entry : turns[turn].entries) {
      if (!entry.empty()) session_->type(entry);
      session_->press("Enter");
    }
    PaneScreen confirming = waitForText(kIdeagenAreYouSure);
    choices.push_back(turns[turn].choice(words));
    if (turns[turn].entries.size() > 1) {
      EXPECT_EQ(textFrom(confirming, kChoiceRow, kChoiceColumn), trimmed(choices.back()));
    }
    session_->type("y");
  }

  PaneScreen extra = waitForText(kIdeagenPressAnyKey);
  suggestions.push_back(shownSuggestion(extra));
  EXPECT_EQ(coloursAt(extra, kSuggestionRow, 3), (Colours{kBrightWhite, kCyan}));
  EXPECT_EQ(coloursAt(extra, 8, 5), (Colours{kBrightWhite, kRed}));
  session_->press("Space");

  PaneScreen review = waitForText(kMostRecentIdeas);
  EXPECT_EQ(textFrom(review, 10, 1), "    your ideas:");
  EXPECT_EQ(textFrom(review, 11, 1), "   Your responses");
  EXPECT_EQ(textFrom(review, 12, 1), trimmed("    " + choices[1]));
  EXPECT_EQ(textFrom(review, 15, 1), "   My ideas :");
  EXPECT_EQ(textFrom(review, 18, 1), trimmed("    " + suggestions[4]));
  EXPECT_EQ(coloursAt(review, 16, 64), (Colours{kBrightWhite, kRed}));
  EXPECT_EQ(coloursAt(review, 24, 80), (Colours{kBrightWhite, kGreen}));
  EXPECT_EQ(coloursAt(review, 7, 1), (Colours{kBrightWhite, kRed}));

  session_->type("walk to work");
  session_->press("Enter");
  waitForText(kIdeagenAnyMore);
  session_->press("Enter");
  waitForText(kIdeagenMenuQuestion);
  session_->type("y");
  session_->press("Enter");

  EXPECT_EQ(run_.waitForEnd(), 0) << session_->failureScreen();
  EXPECT_TRUE(run_.standInStarted()) << "the menu was not started";

  std::string expectedSuggestions;
  for (const std::string& s : suggestions) expectedSuggestions += record(s);
  std::string expectedChoices;
  for (const std::string& c : choices) expectedChoices += record(c);
  EXPECT_EQ(run_.read("c"), expectedSuggestions);
  EXPECT_EQ(run_.read("y"), expectedChoices);
  EXPECT_EQ(run_.read("i"), record("walk to work"));
}

// Texts too long for their rows in the header are cut there, so the problem stays in view and
// the suggestion has row 6 to itself; the records and the seed still take them whole.
TEST_F(IdeagenTest, ALongProblemAndALongOwnIdeaAreCutInTheHeader) {
  std::string problem;
  while (problem.size() < 120) problem += "cut the cost of the daily journey to work ";
  problem.resize(120);
  std::string idea;
  while (idea.size() < 70) idea += "share a car with neighbours ";
  idea.resize(70);
  run_.write("def", "\"" + problem + "\"\r\n");  // read only after the start key

  waitForText(kPressAnyKeyToStart);
  session_->press("Space");
  PaneScreen first = waitForText(kIdeagenMenuKeyPrompt);
  EXPECT_EQ(first.rowText(3), "  " + problem.substr(0, 75) + "...");
  EXPECT_EQ(first.rowText(4), std::string(79, '*') + " ");
  EXPECT_EQ(first.rowText(5), " Last idea : " + problem.substr(0, 64) + "...");
  EXPECT_EQ(first.rowText(6).substr(0, 22), "  That suggests to me ");
  EXPECT_EQ(coloursAt(first, 3, 80), (Colours{kYellow, kRed}));
  EXPECT_EQ(coloursAt(first, 5, 80), (Colours{kBrightWhite, kBlue}));
  session_->press("Enter");

  waitForText(kIdeagenOwnIdeaPhrase);
  session_->type(idea);
  session_->press("Enter");
  waitForText(kIdeagenAreYouSure);
  session_->type("y");
  PaneScreen second = waitForText(kIdeagenMenuKeyPrompt);
  EXPECT_EQ(second.rowText(3), "  " + problem.substr(0, 75) + "...");
  EXPECT_EQ(second.rowText(5), " Last idea : " + idea.substr(0, 64) + "...");
  EXPECT_EQ(second.rowText(6).substr(0, 22), "  That suggests to me ");
  EXPECT_EQ(trimmed(second.rowText(7)), "") << second.text();
  EXPECT_EQ(run_.read("y"), record(idea));
}

}  // namespace
