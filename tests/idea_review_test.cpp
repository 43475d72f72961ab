#include "idea_review.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/record_format.h"
#include "menu_flow.h"
#include "menu_session_fixture.h"
#include "scripted_terminal.h"
#include "session.h"
#include "temp_dir.h"
#include "text/failure.h"
#include "trimmed.h"
#include "white_on_blue.h"

namespace vanto {
namespace {

using namespace test_support;

namespace fs = std::filesystem;

constexpr int kFirstListRow = 7;
constexpr int kLastListRow = 20;
const Attribute kHighlight = Attribute::of(15, 3, false);
const Attribute kShortlisted = Attribute::of(14, 1, false);

class IdeaReviewTest : public ::testing::Test {
 protected:
  // Runs the review until the keys run out, and tells how it ended; the first run takes the
  // ideas and choices into the session's store, the later ones find them there.
  std::string review(const std::vector<std::string>& ideas, std::string_view keys,
                     const std::vector<std::string>& choices = {}) {
    if (!session) {
      dir.write("i", records(ideas));
      dir.write("y", records(choices));
      session.emplace(Session::open(localTime(2026, 12, 22, 15, 30, 12)));
    }
    terminal.type(keys);
    return outcomeOf([&] { reviewIdeas(screen, session->store(), session->problemNumber()); });
  }
  MarkFlags flagsOf(std::string_view text) {
    return session->store().flagsOf(session->problemNumber(), text);
  }
  std::vector<std::string> shortlist() {
    return session->store().shortlist(session->problemNumber());
  }
  std::string trimmedRow(int r) const { return trimmed(terminal.row(r)); }
  Attribute attributeAt(Position p) const { return terminal.shown().at(p).attribute; }
  // The list row the cursor line is drawn on, 0 when none is.
  int highlightedRow() const {
    for (int r = kFirstListRow; r <= kLastListRow; ++r) {
      Attribute a = attributeAt({r, 1});
      if (a.background() == kHighlight.background()) return r;
    }
    return 0;
  }

  TempDir dir;
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "menu"};
  std::optional<Session> session;
};

TEST_F(IdeaReviewTest, ListsEveryIdeaOnceOldestRunFirst) {
  writeFile(dir.path() / "history/20261222-090000/i", records({"a", "b"}));
  writeFile(dir.path() / "history/20261222-090000-10/i", records({"d"}));
  writeFile(dir.path() / "history/20261222-090000-2/i", records({"c", "a"}));
  writeFile(dir.path() / "history/20261222-090000-9/y", records({"only a choice"}));
  // The files in use come last; a blank record is no idea, a short tail no record.
  dir.write("i", records({"b", "e\x01\xff", "", "f  with  blanks"}) + "tail");

  ScriptedTerminal t;
  TextScreen s{t, "menu"};
  t.type("3");
  auto clock = [] { return localTime(2026, 12, 22, 15, 30, 12); };
  EXPECT_EQ(outcomeOf([&] { runMenu(s, clock); }), "waiting");
  const std::vector<std::string> expected = {" . .  a",
                                             " . .  b",
                                             " . .  c",
                                             " . .  d",
                                             " . .  e??",
                                             " . .  f  with  blanks",
                                             "      Choices made at the word panel:",
                                             " . .  only a choice",
                                             ""};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(trimmed(t.row(kFirstListRow + static_cast<int>(i))), expected[i]);
  }
  EXPECT_EQ(trimmed(t.row(2)).size(), 79u);
  EXPECT_EQ(trimmed(t.row(6)), " P E  Idea");
  EXPECT_EQ(trimmed(t.row(22)), " Idea 1 of 6    On the shortlist (P and E): 0");
  EXPECT_EQ(trimmed(t.row(24)),
            " P practical  E effective  Up Down PgUp PgDn Home End move  Enter or Esc: back");

  // Enter and Escape both lead back to the menu, which counts the same ideas.
  ScriptedTerminal back;
  TextScreen backScreen{back, "menu"};
  back.type("3{Enter}3{Escape}");
  EXPECT_EQ(outcomeOf([&] { runMenu(backScreen, clock); }), "waiting");
  EXPECT_EQ(trimmed(back.row(10)),
            " Ideas stored: 6     Choices stored: 1     On the shortlist: 0");
}

// In UTF-8 the review shows the ideas' characters, and the highlighted line still fills the row.
TEST_F(IdeaReviewTest, Utf8IdeasAreListedAsTheirCharacters) {
  dir.write("i", records({"caf\xc3\xa9 \xe2\x82\xac", "\xe4\xb8\xad \xff"}));
  dir.write("restate", "");
  ScriptedTerminal t;
  t.speakUtf8();
  TextScreen s{t, "menu"};
  t.type("3");
  auto clock = [] { return localTime(2026, 12, 22, 15, 30, 12); };
  EXPECT_EQ(outcomeOf([&] { runMenu(s, clock); }), "waiting");
  EXPECT_EQ(trimmed(t.row(kFirstListRow)), " . .  caf\xc3\xa9 \xe2\x82\xac");
  EXPECT_EQ(trimmed(t.row(kFirstListRow + 1)), " . .  ? ?");
  EXPECT_EQ(t.shown().at({kFirstListRow, 80}).attribute,
            t.shown().at({kFirstListRow, 1}).attribute);
  EXPECT_NE(t.shown().at({kFirstListRow, 80}).attribute,
            t.shown().at({kFirstListRow + 1, 80}).attribute);
}

TEST_F(IdeaReviewTest, ArrowsAndPageKeysMoveTheCursorAndScrollTheList) {
  std::vector<std::string> ideas;
  for (int i = 1; i <= 30; ++i) ideas.push_back("idea " + std::to_string(100 + i));
  dir.write("i", records(ideas));
  Session opened = Session::open(localTime(2026, 12, 22, 15, 30, 12));
  struct Case {
    const char* keys;
    std::string firstShown;  // on the first list row
    int cursorRow;
    std::string place;
  };
  const Case cases[] = {
      {"", "idea 101", 7, " Idea 1 of 30"},
      {"{Up}", "idea 101", 7, " Idea 1 of 30"},  // stops at the top
      {"{Down}{Down}", "idea 101", 9, " Idea 3 of 30"},
      {"{PageDown}", "idea 102", 20, " Idea 15 of 30"},  // scrolled by one to keep it in view
      {"{End}", "idea 117", 20, " Idea 30 of 30"},
      {"{End}{Down}", "idea 117", 20, " Idea 30 of 30"},  // stops at the bottom
      {"{End}{PageUp}", "idea 116", 7, " Idea 16 of 30"},
      {"{End}{Home}", "idea 101", 7, " Idea 1 of 30"},
      {"{PageDown}{PageDown}{PageDown}", "idea 117", 20, " Idea 30 of 30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ScriptedTerminal t;
    TextScreen s{t, "menu"};
    t.type(c.keys);
    EXPECT_THROW(reviewIdeas(s, opened.store(), opened.problemNumber()), test_support::KeysRanOut);
    EXPECT_EQ(trimmed(t.row(kFirstListRow)), " . .  " + c.firstShown);
    EXPECT_EQ(t.shown().at({c.cursorRow, 1}).attribute, kHighlight);
    EXPECT_EQ(t.shown().at({c.cursorRow, 80}).attribute, kHighlight);
    EXPECT_TRUE(trimmed(t.row(22)).starts_with(c.place)) << t.row(22);
    EXPECT_EQ(t.bells(), 0);
  }
}

TEST_F(IdeaReviewTest, MarksToggleAndAreSavedWithTheShortlistAtOnce) {
  const std::vector<std::string> ideas = {"a", "b", "c"};
  EXPECT_EQ(review(ideas, "pE{Down}P{Down}e"), "waiting");
  EXPECT_EQ(flagsOf("a"), (MarkFlags{true, true}));
  EXPECT_EQ(flagsOf("b"), (MarkFlags{true, false}));
  EXPECT_EQ(flagsOf("c"), (MarkFlags{false, true}));
  EXPECT_EQ(shortlist(), std::vector<std::string>{"a"});
  EXPECT_EQ(trimmedRow(7), " P E  a");
  EXPECT_EQ(trimmedRow(8), " P .  b");
  EXPECT_EQ(trimmedRow(9), " . E  c");
  EXPECT_EQ(attributeAt({7, 1}), kShortlisted);
  EXPECT_EQ(attributeAt({8, 1}), kWhiteOnBlue);
  EXPECT_EQ(trimmedRow(22), " Idea 3 of 3    On the shortlist (P and E): 1");

  // A second press takes a mark off, in the next review as in this one.
  EXPECT_EQ(review(ideas, "{Down}pP{Up}e{Down}{Down}e"), "waiting");
  EXPECT_EQ(flagsOf("a"), (MarkFlags{true, false}));
  EXPECT_EQ(flagsOf("b"), (MarkFlags{true, false}));
  EXPECT_EQ(flagsOf("c"), MarkFlags{});
  EXPECT_TRUE(shortlist().empty());
}

TEST_F(IdeaReviewTest, ChoicesFollowTheIdeasAndReachTheShortlistToo) {
  // A choice of the same text as an idea is listed once, as the idea; a choice of the user's
  // own words is stored behind the blanks that set words apart, and listed without them.
  EXPECT_EQ(review({"a", "b"}, "{Down}{Down}pe{Down}p", {"b", "sow seeds", "", "  own idea"}),
            "waiting");
  EXPECT_EQ(trimmedRow(7), " . .  a");
  EXPECT_EQ(trimmedRow(8), " . .  b");
  EXPECT_EQ(trimmedRow(9), "      Choices made at the word panel:");
  EXPECT_EQ(trimmedRow(10), " P E  sow seeds");
  EXPECT_EQ(trimmedRow(11), " P .  own idea");
  EXPECT_EQ(attributeAt({10, 1}), kShortlisted);
  EXPECT_EQ(attributeAt({11, 1}), kHighlight);
  EXPECT_EQ(trimmedRow(22), " Choice 2 of 2    On the shortlist (P and E): 1");
  EXPECT_EQ(shortlist(), std::vector<std::string>{"sow seeds"});
}

TEST_F(IdeaReviewTest, ScrolledFarTheFirstChoiceBringsItsHeadingBack) {
  std::vector<std::string> ideas;
  std::vector<std::string> choices;
  for (int i = 1; i <= 20; ++i) {
    ideas.push_back("idea " + std::to_string(i));
    choices.push_back("choice " + std::to_string(i));
  }
  EXPECT_EQ(review(ideas, "{End}{PageUp}{Up}{Up}{Up}{Up}{Up}", choices), "waiting");
  EXPECT_EQ(trimmedRow(7), "      Choices made at the word panel:");
  EXPECT_EQ(trimmedRow(8), " . .  choice 1");
  EXPECT_EQ(trimmedRow(22), " Choice 1 of 20    On the shortlist (P and E): 0");
}

TEST_F(IdeaReviewTest, MarksOfEarlierSessionsAreShownAndKept) {
  dir.write("marks.txt",
            "PE\tb\r\n"
            "no tab here\n"
            "X\tunknown flag\n"
            "\tno flags\n"
            "P\tan idea no longer listed\n"
            "E\tb\n");  // a second line for the same idea: the first one counts
  const std::vector<std::string> ideas = {"a", "b"};
  EXPECT_EQ(review(ideas, ""), "waiting");
  EXPECT_EQ(trimmedRow(8), " P E  b");
  EXPECT_EQ(review(ideas, "e"), "waiting");
  EXPECT_EQ(flagsOf("a"), (MarkFlags{false, true}));
  EXPECT_EQ(shortlist(), std::vector<std::string>{"b"});
}

// A correction starts from the idea's text, keeps to the capture's length rule and leaves the
// typed text beside it; a removal hides the idea behind one line until U shows it, and X brings
// it back.
TEST_F(IdeaReviewTest, IdeasAreCorrectedAndRemovedAndBroughtBack) {
  // "b" and the longest text is one byte too long: said below the entry, which then starts with
  // what was typed. The list stays where it was.
  const std::string longest(kRecordLength - 1, 'x');
  EXPECT_EQ(review({"a", "b", "c"}, "pe{Down}c" + longest + "{Enter}"), "waiting");
  EXPECT_EQ(trimmedRow(23), " Corrected text? b" + longest);
  EXPECT_EQ(trimmedRow(24), " TOO LONG - RE-ENTER !");
  EXPECT_EQ(trimmedRow(25), " Corrected text? b" + longest);
  EXPECT_EQ(trimmedRow(8), " . .  b");
  EXPECT_EQ(review({}, "{Down}c" + longest + "{Enter}{Home}{Delete}{Enter}"), "waiting");
  EXPECT_EQ(trimmedRow(8), " . .  " + longest);
  // A refused comma scrolls only the rows below the list.
  EXPECT_EQ(review({}, "{Down}c{Escape}bee, c{Enter}"), "waiting");
  EXPECT_EQ(trimmedRow(7), " P E  a");
  EXPECT_EQ(trimmedRow(25), " Corrected text?");
  EXPECT_EQ(review({}, "{Down}c{Escape}bee{Enter}"), "waiting");
  EXPECT_EQ(trimmedRow(8), " . .  bee");
  EXPECT_EQ(flagsOf("a"), (MarkFlags{true, true}));
  std::vector<StoredItem> items = session->store().items(session->problemNumber(), false);
  auto corrected = std::find_if(items.begin(), items.end(),
                                [](const StoredItem& item) { return item.text == "bee"; });
  ASSERT_NE(corrected, items.end());
  EXPECT_EQ(corrected->original, std::optional<std::string>("b"));

  // A text another idea has already is refused; one character is a slip and changes nothing.
  EXPECT_EQ(review({}, "c{Escape}a{Enter}"), "waiting");
  EXPECT_EQ(trimmedRow(7), " P E  a");
  EXPECT_EQ(trimmedRow(8), " . .  bee");
  EXPECT_EQ(review({}, "c{Escape}bee{Enter}"), "waiting");
  EXPECT_EQ(trimmedRow(23), " That text is in the list already: nothing was changed.");

  EXPECT_EQ(review({}, "{Up}x"), "waiting");
  EXPECT_EQ(trimmedRow(7), " . .  bee");
  EXPECT_EQ(trimmedRow(8), " . .  c");
  EXPECT_EQ(trimmedRow(22), " Idea 1 of 2    On the shortlist (P and E): 0");
  EXPECT_EQ(trimmedRow(23), " 1 removed: U shows them");
  EXPECT_TRUE(shortlist().empty());

  EXPECT_EQ(review({}, "u"), "waiting");
  EXPECT_EQ(trimmedRow(7), " x x  (removed) a");
  EXPECT_EQ(trimmedRow(23), " 1 removed, shown: U hides them");
  EXPECT_EQ(review({}, "u{Home}xu"), "waiting");
  EXPECT_EQ(trimmedRow(7), " P E  a");
  EXPECT_EQ(trimmedRow(23), "");
  EXPECT_EQ(shortlist(), std::vector<std::string>{"a"});
}

TEST_F(IdeaReviewTest, WithNoIdeasOnlyTheWayBackWorks) {
  EXPECT_EQ(review({}, "pe{Down}xc"), "waiting");
  EXPECT_EQ(trimmedRow(7), " No ideas are stored yet: generate some first.");
  EXPECT_EQ(terminal.bells(), 5);
  EXPECT_EQ(review({}, "{Escape}"), "returned");
}

TEST_F(IdeaReviewTest, UnknownKeysSoundTheBellAndHelpShowsTheKeys) {
  EXPECT_EQ(review({"a"}, "z1{F5} {Escape}"), "returned");
  EXPECT_EQ(terminal.bells(), 4);
  EXPECT_EQ(review({}, "?"), "waiting");
  EXPECT_EQ(trimmedRow(4), " Picking out ideas: the keys");
  EXPECT_EQ(review({}, "k{F1}"), "waiting");
  EXPECT_EQ(trimmedRow(4), " Picking out ideas: the keys");
}

}  // namespace
}  // namespace vanto
