#include "header_block.h"

#include <gtest/gtest.h>

#include <string>

#include "scripted_terminal.h"
#include "trimmed.h"
#include "white_on_blue.h"

namespace vanto {
namespace {

using test_support::fullRow;
using test_support::kWhiteOnBlue;
using test_support::ScriptedTerminal;

const Attribute kFrame = Attribute::of(14, 4, false);
const std::string kStars(79, '*');
const std::string kBanner = std::string(29, ' ') + "Problem is" + std::string(40, ' ');

class HeaderBlockTest : public ::testing::Test {
 protected:
  // The screen as the flow leaves it before drawing the header: cleared in one colour pair.
  void clearIn(int foreground, int background) {
    screen.resetWindow();
    screen.setColours({foreground, background});
    screen.clearWindow();
  }
  std::string row(int r) const { return screen.image().rowText(r); }
  Attribute attributeAt(Position p) const { return screen.image().at(p).attribute; }

  ScriptedTerminal terminal;
  TextScreen screen{terminal, "ideagen"};
};

TEST_F(HeaderBlockTest, DrawsTheFiveRowsAndLeavesUncoveredCellsAsCleared) {
  struct Case {
    int background;  // of the clearing before the header
  };
  for (Case c : {Case{1}, Case{4}}) {
    SCOPED_TRACE(c.background);
    clearIn(15, c.background);
    const Attribute cleared = Attribute::of(15, c.background, false);
    screen.setWindow(8, 21);
    showHeader(screen, "fix the roof", "ropes and ladders");

    EXPECT_EQ(row(1), fullRow(kStars));
    EXPECT_EQ(row(2), fullRow(kBanner));
    EXPECT_EQ(row(3), fullRow("  fix the roof"));
    EXPECT_EQ(row(4), fullRow(kStars));
    EXPECT_EQ(row(5), fullRow(" Last idea : ropes and ladders"));
    EXPECT_EQ(row(6), fullRow(""));
    for (int r : {1, 2, 4}) {
      EXPECT_EQ(attributeAt({r, 1}), kFrame) << r;
      EXPECT_EQ(attributeAt({r, 79}), kFrame) << r;
    }
    for (int column : {3, 14}) EXPECT_EQ(attributeAt({3, column}), kFrame) << column;
    for (int column : {1, 2, 15, 79}) EXPECT_EQ(attributeAt({3, column}), cleared) << column;
    EXPECT_EQ(attributeAt({5, 1}), kWhiteOnBlue);
    EXPECT_EQ(attributeAt({5, 79}), kWhiteOnBlue);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(attributeAt({r, 80}), cleared) << r;

    EXPECT_EQ(screen.windowTop(), 1);
    EXPECT_EQ(screen.windowBottom(), kScreenRows);
    EXPECT_EQ(screen.currentAttribute(), kWhiteOnBlue);
    EXPECT_EQ(screen.cursor(), (Position{6, 1}));
  }
}

// Digits in turn, so that a cut shows where it was made.
std::string textOf(std::size_t length) {
  std::string text;
  while (text.size() < length) text += static_cast<char>('0' + text.size() % 10);
  return text;
}

// A text too long for its row no longer starts on the next one (where the asterisks or the
// suggestion covered it): it is cut to end in "..." at column 80, and row 6 stays free.
TEST_F(HeaderBlockTest, EachTextStaysOnItsRowAndIsCutWhenTooLong) {
  struct Case {
    std::size_t length;  // of the problem and of the working text alike
    std::string row3, row5;
  };
  const std::string lastIdea = " Last idea : ";
  const Case cases[] = {
      {0, "", lastIdea},
      {67, "  " + textOf(67), lastIdea + textOf(67)},
      {68, "  " + textOf(68), lastIdea + textOf(64) + "..."},
      {78, "  " + textOf(78), lastIdea + textOf(64) + "..."},
      {79, "  " + textOf(75) + "...", lastIdea + textOf(64) + "..."},
      {255, "  " + textOf(75) + "...", lastIdea + textOf(64) + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    clearIn(15, 1);
    showHeader(screen, textOf(c.length), textOf(c.length));
    EXPECT_EQ(row(1), fullRow(kStars));
    EXPECT_EQ(row(2), fullRow(kBanner));
    EXPECT_EQ(row(3), fullRow(c.row3));
    EXPECT_EQ(row(4), fullRow(kStars));
    EXPECT_EQ(row(5), fullRow(c.row5));
    EXPECT_EQ(row(6), fullRow(""));
    EXPECT_EQ(screen.cursor(), (Position{6, 1}));
    // The problem in the header's colours as far as it goes, the rest of row 3 as cleared.
    for (int column = 1; column <= kScreenColumns; ++column) {
      bool covered = column >= 3 && column < 3 + static_cast<int>(c.row3.size()) - 2;
      EXPECT_EQ(attributeAt({3, column}), covered ? kFrame : kWhiteOnBlue) << "column " << column;
    }
    EXPECT_EQ(attributeAt({5, 80}), kWhiteOnBlue);
  }
}

// In UTF-8 the room is counted in characters: a text that fits in characters is shown whole,
// a longer one is cut between two characters.
TEST_F(HeaderBlockTest, Utf8TextsAreCutByCharacters) {
  terminal.speakUtf8();
  auto accented = [](std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "\xc3\xa9";
    return text;
  };
  clearIn(15, 1);
  showHeader(screen, accented(78), accented(68));
  EXPECT_EQ(row(3), "  " + accented(78));
  EXPECT_EQ(row(5), " Last idea : " + accented(64) + "...");
  EXPECT_EQ(row(6), fullRow(""));
}

}  // namespace
}  // namespace vanto
