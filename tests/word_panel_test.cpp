#include "word_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "scripted_random.h"
#include "scripted_terminal.h"
#include "trimmed.h"
#include "white_on_blue.h"

namespace vanto {
namespace {

using namespace test_support;

const Attribute kPhrase = Attribute::of(15, 2, false);
const Attribute kBox = Attribute::of(15, 4, false);

// A word of a sub-list counted from 0, as its list holds it.
std::string_view subListWord(SubList subList, int index) {
  return wordsOf(layoutOf(subList).list)
      .subspan(static_cast<std::size_t>(firstWordOf(subList) - 1 + index))
      .front();
}

std::string atColumn(int column, const std::string& text) {
  return fullRow(std::string(static_cast<std::size_t>(column - 1), ' ') + text);
}

const std::string kAreYouSureRow = atColumn(1, std::string(22, ' ') + "are you sure ? y/n.");
const std::string kValueTryAgainRow = atColumn(12, std::string(11, ' ') + "Try again ");
const std::string kZeroTryAgainRow = atColumn(1, std::string(15, ' ') + "Try again ");

// One panel as the idea flow runs it: header rows drawn, screen cleared in 15 on 1.
struct PanelRun {
  explicit PanelRun(std::vector<double> values = {0.05, 0.17, 0.29, 0.41, 0.53, 0.65, 0.77, 0.89})
      : random(std::move(values)) {
    screen.resetWindow();
    screen.setColours({15, 1});
    screen.clearWindow();
  }
  std::string ask(std::string_view keys) {
    terminal.type(keys);
    return panel.askChoice();
  }
  // "#k" stands for panel word k.
  std::string expand(std::string_view pattern) const {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      if (pattern[i] == '#') {
        text += panel.words()[static_cast<std::size_t>(pattern[++i] - '1')];
      } else {
        text += pattern[i];
      }
    }
    return text;
  }
  std::string row(int r) const { return screen.image().rowText(r); }
  Attribute attributeAt(Position p) const { return screen.image().at(p).attribute; }

  ScriptedRandom random;
  WordStore store{random};
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "ideagen"};
  WordPanel panel{screen, store};
};

std::string entriesKeys(const std::string& first, const std::string& second,
                        const std::string& third) {
  return first + "{Enter}" + second + "{Enter}" + third + "{Enter}";
}

TEST(WordPanelTest, DrawsTheInvitationTheBoxTheWordsAndThePrompts) {
  PanelRun run;
  EXPECT_THROW(run.ask("a{Enter}b{Enter}"), KeysRanOut);

  const std::string invitation =
      " Select upto three problem-related words (enter numbers) OR enter your own words OR leave "
      "blank (just press RETURN ) OR ";
  EXPECT_EQ(run.row(9), invitation.substr(0, 80));
  EXPECT_EQ(run.row(10), fullRow(invitation.substr(80) + "ENTER ONE IDEA OF YOUR OWN"));
  EXPECT_EQ(run.attributeAt({9, 1}), kWhiteOnBlue);
  EXPECT_EQ(run.attributeAt({10, 40}), kWhiteOnBlue);
  EXPECT_EQ(run.attributeAt({10, 41}), kPhrase);
  EXPECT_EQ(run.attributeAt({10, 66}), kPhrase);
  EXPECT_EQ(run.attributeAt({10, 67}), kWhiteOnBlue);
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    const int r = 10 + k;
    EXPECT_EQ(run.row(r), atColumn(5, std::string(10, ' ') + std::to_string(k) + ". " +
                                          run.panel.words()[static_cast<std::size_t>(k - 1)]));
    EXPECT_FALSE(run.panel.words()[static_cast<std::size_t>(k - 1)].empty());
    EXPECT_EQ(run.attributeAt({r, 4}), kWhiteOnBlue);
    EXPECT_EQ(run.attributeAt({r, 5}), kBox);
    EXPECT_EQ(run.attributeAt({r, 64}), kBox);
    EXPECT_EQ(run.attributeAt({r, 65}), kWhiteOnBlue);
  }
  EXPECT_EQ(run.terminal.bells(), 1);
  EXPECT_EQ(run.row(20), atColumn(12, " (i)  ? a"));
  EXPECT_EQ(run.row(21), atColumn(12, " (ii) ? b"));
  EXPECT_EQ(run.row(22), atColumn(12, " (iii)? "));
  EXPECT_EQ(run.attributeAt({22, 12}), kWhiteOnBlue);
}

TEST(WordPanelTest, EachPositionDrawsFromItsSubListInTheOrderSixToEightThenOneToFive) {
  struct Source {
    std::size_t position;
    SubList subList;
    std::size_t draw;  // which random number it gets
  };
  const Source sources[] = {
      {6, SubList::Verbs1, 0},      {7, SubList::Verbs2, 1},      {8, SubList::Verbs3, 2},
      {1, SubList::Nouns1, 3},      {2, SubList::Nouns2, 4},      {3, SubList::Nouns3, 5},
      {4, SubList::Adjectives1, 6}, {5, SubList::Adjectives2, 7},
  };
  const std::vector<double> values{0.01, 0.13, 0.26, 0.38, 0.51, 0.63, 0.76, 0.88};
  PanelRun run(values);
  EXPECT_THROW(run.ask(""), KeysRanOut);
  EXPECT_EQ(run.random.taken(), 8u);
  for (const Source& s : sources) {
    SCOPED_TRACE(s.position);
    ScriptedRandom one({values[s.draw]});
    WordStore reference(one);
    EXPECT_EQ(run.panel.words()[s.position - 1], reference.pickAtRandom(s.subList));
  }
}

TEST(WordPanelTest, EntriesComposeTheChoiceTextWithBothBlanksAlwaysThere) {
  struct Case {
    std::string first, second, third;
    std::string choice;  // "#k" is panel word k
  };
  const Case cases[] = {
      {"", "", "", "  "},
      {"3", "rope", "", "#3 rope "},
      {"8.0", "3rd", "1", "#8 #3 #1"},
      // Value 0 but not "0" itself: the user's own words, taken whole.
      {"00", "big red ball", "0.0", "00 big red ball 0.0"},
      {"rope", "", "+2", "rope  #2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + "|" + c.second + "|" + c.third);
    PanelRun run;
    std::string choice = run.ask(entriesKeys(c.first, c.second, c.third) + "y");
    EXPECT_EQ(choice, run.expand(c.choice));
    EXPECT_EQ(run.row(20), atColumn(12, choice));
    EXPECT_EQ(run.row(21), kAreYouSureRow);
    EXPECT_EQ(run.row(22), fullRow(""));
    EXPECT_EQ(run.screen.currentAttribute(), kWhiteOnBlue);
  }
}

TEST(WordPanelTest, RefusedEntriesAreAskedForAgainUnderTheirMessage) {
  struct Case {
    std::string first, second, third;
    const std::string& message;
  };
  const Case cases[] = {
      {"12", "", "", kValueTryAgainRow},
      {"", "", "9", kValueTryAgainRow},
      {"", "8.5", "", kValueTryAgainRow},
      {"1e1", "", "", kValueTryAgainRow},
      // Naming no panel word, like a number above 8.
      {"-2", "", "", kValueTryAgainRow},
      {"", "2.5", "", kValueTryAgainRow},
      {"0", "", "", kZeroTryAgainRow},
      {"", "", "0", kZeroTryAgainRow},
      // The value check comes first.
      {"0", "", "9", kValueTryAgainRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + "|" + c.second + "|" + c.third);
    PanelRun run;
    std::string choice =
        run.ask(entriesKeys(c.first, c.second, c.third) + entriesKeys("", "", "x") + "y");
    EXPECT_EQ(run.row(19), c.message);
    EXPECT_EQ(choice, "  x") << "the second round decides";
  }
}

TEST(WordPanelTest, AFirstEntryWithABlankIsTheChoiceAsTyped) {
  for (std::string entry : {"1 2", "99 0", "my own idea"}) {
    SCOPED_TRACE(entry);
    PanelRun run;
    // Asking for a second entry would take the "y" and then run out of keys.
    std::string choice = run.ask(entry + "{Enter}y");
    EXPECT_EQ(choice, entry);
    EXPECT_EQ(run.row(20), atColumn(12, " (i)  ? " + entry));
    EXPECT_EQ(run.row(21), kAreYouSureRow);
    EXPECT_EQ(run.row(22), fullRow(""));
  }
}

TEST(WordPanelTest, OnlyLowercaseNRejectsTheChoice) {
  for (std::string key : {"N", "{Enter}", "y", " "}) {
    SCOPED_TRACE(key);
    PanelRun run;
    std::string choice = run.ask(entriesKeys("1", "", "") + key);
    EXPECT_EQ(choice, run.expand("#1  "));
    EXPECT_EQ(run.terminal.keysLeft(), 0u);
  }
}

TEST(WordPanelTest, RetriesKeepTheWordsAndLeaveTheTailsOfLongerMessages) {
  PanelRun run;
  const std::string keys = entriesKeys("9", "", "") +        // value check: ends in column 32
                           entriesKeys("1", "", "") + "n" +  // rejected: ends in column 34
                           entriesKeys("0", "", "") +        // "0" check: ends in column 25
                           entriesKeys("2", "", "") + "y";
  std::string choice = run.ask(keys);
  EXPECT_EQ(run.row(19), atColumn(1, std::string(15, ' ') + "Try again ry again"));
  EXPECT_EQ(run.random.taken(), 8u) << "the words are drawn once per panel";
  EXPECT_EQ(choice, run.expand("#2  "));
}

TEST(WordPanelTest, APhrasePanelWordEntersTheChoiceWhole) {
  struct Source {
    SubList subList;
    int position;
  };
  const Source sources[] = {{SubList::Nouns1, 1},      {SubList::Nouns2, 2},
                            {SubList::Nouns3, 3},      {SubList::Adjectives1, 4},
                            {SubList::Adjectives2, 5}, {SubList::Verbs1, 6},
                            {SubList::Verbs2, 7},      {SubList::Verbs3, 8}};
  // The first phrase of the word data, found there rather than assumed.
  for (const Source& source : sources) {
    const int words = layoutOf(source.subList).words;
    for (int index = 0; index < words; ++index) {
      std::string word(subListWord(source.subList, index));
      if (word.find(' ') == std::string::npos) continue;
      SCOPED_TRACE(word);
      // Every draw lands on the phrase's place in its sub-list.
      PanelRun run(std::vector<double>(kPanelWords, (index + 0.5) / words));
      std::string choice = run.ask(entriesKeys(std::to_string(source.position), "", "") + "y");
      EXPECT_EQ(run.panel.words()[static_cast<std::size_t>(source.position - 1)], word);
      EXPECT_EQ(choice, word + "  ");
      return;
    }
  }
  FAIL() << "no phrase in any sub-list";
}

TEST(ClearPromptAreaTest, BlanksTheEntryRowsAndLeavesTheCursorOnRow24) {
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "ideagen"};
  screen.resetWindow();
  screen.setColours({14, 4});
  for (int r = 1; r <= kScreenRows; ++r) {
    screen.moveCursor({r, 1});
    screen.write(std::string(kScreenColumns, 'x'));
  }
  clearPromptArea(screen);
  const std::string kept(kScreenColumns, 'x');
  const std::string partly = std::string(70, ' ') + std::string(10, 'x');
  EXPECT_EQ(screen.image().rowText(19), kept);
  EXPECT_EQ(screen.image().rowText(20), fullRow(""));
  EXPECT_EQ(screen.image().rowText(21), partly);
  EXPECT_EQ(screen.image().rowText(22), fullRow(""));
  EXPECT_EQ(screen.image().rowText(23), partly);
  EXPECT_EQ(screen.image().rowText(24), kept);
  EXPECT_EQ(screen.image().at({21, 70}).attribute, kWhiteOnBlue);
  EXPECT_EQ(screen.cursor(), (Position{24, 1}));
  EXPECT_EQ(screen.currentAttribute(), kWhiteOnBlue);
}

TEST(EntryValueTest, IsTheNumberAtTheStartInSinglePrecision) {
  struct Case {
    const char* entry;
    float value;
  };
  const float infinity = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"", 0},      {"rope", 0},       {"3", 3},    {"3rd", 3},  {"8.0", 8},     {"8.5", 8.5f},
      {"12", 12},   {"00", 0},         {"3 4", 3},  {"1e1", 10}, {"1e", 1},      {"2E-1x", 0.2f},
      {"+3", 3},    {" .5", 0.5f},     {"8.", 8},   {"-2", -2},  {"-.5", -0.5f}, {".", 0},
      {"-", 0},     {"+-3", 0},        {"0x10", 0}, {"inf", 0},  {"nan", 0},     {"1e99", infinity},
      {"1e-99", 0}, {"7.99999999", 8},  // rounds to 8 in single precision
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(entryValue(c.entry), c.value);
  }
}

}  // namespace
}  // namespace vanto
