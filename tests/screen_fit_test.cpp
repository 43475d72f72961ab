#include "console/screen_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vanto {
namespace {

TEST(ScreenFit, EightyByTwentyFourIsTheSmallestTerminalThatFits) {
  EXPECT_TRUE(screenFits(24, 80));
  EXPECT_TRUE(screenFits(25, 80));
  EXPECT_TRUE(screenFits(50, 200));
  EXPECT_FALSE(screenFits(23, 80));
  EXPECT_FALSE(screenFits(25, 79));
}

TEST(ScreenFit, RowTwentyFiveComesIntoViewOnlyWhileTheEyeIsThere) {
  struct Case {
    std::string name;
    int terminalRows;
    CursorShape shape;
    int cursorRow;
    int lastWrittenRow;
    int top;
  };
  const Case cases[] = {
      {"25 rows: all of the screen", 25, CursorShape::Underline, 25, 25, 1},
      {"more rows: all of the screen", 40, CursorShape::Hidden, 1, 25, 1},
      {"24 rows, typing on row 25", 24, CursorShape::Underline, 25, 25, 2},
      {"24 rows, insert mode on row 25", 24, CursorShape::HalfBlock, 25, 24, 2},
      {"24 rows, typing on row 24", 24, CursorShape::Underline, 24, 24, 1},
      {"24 rows, a prompt written on row 25", 24, CursorShape::Hidden, 3, 25, 2},
      {"24 rows, text written higher up", 24, CursorShape::Hidden, 25, 10, 1},
      // A cursor shown elsewhere wins over the row written last: it is where the typing goes.
      {"24 rows, cursor shown on row 1", 24, CursorShape::Underline, 1, 25, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenImage image;
    image.cursorShape = c.shape;
    image.cursor = {c.cursorRow, 1};
    image.lastWrittenRow = c.lastWrittenRow;
    EXPECT_EQ(viewportTop(c.terminalRows, image), c.top);
  }
}

TEST(ScreenFit, TheTooSmallMessageNamesBothSizesAndBreaksAtBlanks) {
  EXPECT_EQ(tooSmallMessage(23, 80),
            std::vector<std::string>{
                "VANTO needs a terminal of at least 80x24; this one is 80x23. Please enlarge it."});
  EXPECT_EQ(tooSmallMessage(10, 30),
            (std::vector<std::string>{"VANTO needs a terminal of at", "least 80x24; this one is",
                                      "30x10. Please enlarge it."}));
  EXPECT_EQ(tooSmallMessage(2, 30).size(), 2u) << "no more rows than the terminal has";
  // A word longer than the row is cut where the row ends.
  EXPECT_EQ(tooSmallMessage(3, 4), (std::vector<std::string>{"VANT", "O", "need"}));
}

}  // namespace
}  // namespace vanto
