#include "header_block.h"

#include <gtest/gtest.h>

#include <string>

#include "scripted_terminal.h"

namespace vanto {
namespace {

using testing::ScriptedTerminal;

const Attribute kFrame = Attribute::of(14, 4, false);
const Attribute kText = Attribute::of(15, 1, false);
const std::string kStars(79, '*');
const std::string kBanner = std::string(29, ' ') + "Problem is" + std::string(40, ' ');

class HeaderBlockTest : public ::testing::Test {
 protected:
  // The screen as the flow leaves it before drawing the header: cleared in one colour pair.
  void clearIn(int foreground, int background) {
    screen.resetWindow();
    screen.setColor(foreground, background);
    screen.clearWindow();
  }
  std::string row(int r) const { return screen.image().rowText(r); }
  Attribute attributeAt(Position p) const { return screen.image().at(p).attribute; }
  // Text padded to a whole row.
  static std::string fullRow(const std::string& text) {
    return text + std::string(kScreenColumns - text.size(), ' ');
  }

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
    EXPECT_EQ(attributeAt({5, 1}), kText);
    EXPECT_EQ(attributeAt({5, 79}), kText);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(attributeAt({r, 80}), cleared) << r;

    EXPECT_EQ(screen.windowTop(), 1);
    EXPECT_EQ(screen.windowBottom(), kScreenRows);
    EXPECT_EQ(screen.currentAttribute(), kText);
    EXPECT_EQ(screen.cursor(), (Position{6, 1}));
  }
}

TEST_F(HeaderBlockTest, TextsTooLongForTheirRowStartOnTheNextRow) {
  struct Case {
    std::string problem;
    std::string working;
    std::string row3, row4, row5, row6;
    Position cursor;
  };
  const std::string problem78(78, 'p');
  const std::string working67(67, 'w');
  const Case cases[] = {
      {"", "idea", "", kStars, " Last idea : idea", "", {6, 1}},
      {problem78, "", "  " + problem78, kStars, " Last idea : ", "", {6, 1}},
      // Starts at row 4, where the asterisks then cover it.
      {problem78 + "p", "", "", kStars, " Last idea : ", "", {6, 1}},
      {"", working67, "", kStars, " Last idea : " + working67, "", {6, 1}},
      {"", working67 + "w", "", kStars, " Last idea : ", working67 + "w", {7, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem.size());
    SCOPED_TRACE(c.working.size());
    clearIn(15, 1);
    showHeader(screen, c.problem, c.working);
    EXPECT_EQ(row(3), fullRow(c.row3));
    EXPECT_EQ(row(4), fullRow(c.row4));
    EXPECT_EQ(row(5), fullRow(c.row5));
    EXPECT_EQ(row(6), fullRow(c.row6));
    EXPECT_EQ(screen.cursor(), c.cursor);
  }
}

}  // namespace
}  // namespace vanto
