#include "console/line_geometry.h"

#include <gtest/gtest.h>

namespace vanto {
namespace {

struct GeometryCase {
  const char* name;
  Position start;
  int top;
  int bottom;
  std::size_t length;
  std::size_t position;
  int scrolls;
  Position cursor;  // the visible cursor at the edit position
  Position end;     // the text cursor after the line
};

TEST(LineGeometry, PlaceScrollAndEnd) {
  const GeometryCase cases[] = {
      {"short line stays put", {5, 3}, 1, 24, 3, 3, 0, {5, 6}, {5, 6}},
      {"empty line", {5, 3}, 1, 24, 0, 0, 0, {5, 3}, {5, 3}},
      {"edit position inside the line", {5, 3}, 1, 24, 10, 2, 0, {5, 5}, {5, 13}},
      {"wraps at column 80", {5, 79}, 1, 24, 3, 3, 0, {6, 2}, {6, 2}},
      {"ends in column 80", {5, 78}, 1, 24, 3, 2, 0, {5, 80}, {5, 81}},
      {"grows past the bottom row", {24, 1}, 22, 24, 100, 100, 1, {24, 21}, {24, 21}},
      {"edit position past column 80 of the bottom row",
       {24, 1},
       1,
       24,
       80,
       80,
       1,
       {24, 1},
       {23, 81}},
      {"longer than the window", {22, 3}, 22, 24, 255, 255, 1, {24, 18}, {24, 18}},
      {"from row 25 below the window", {25, 3}, 1, 24, 100, 100, 0, {25, 23}, {25, 23}},
      {"from row 25 in a window reaching it", {25, 3}, 1, 25, 100, 100, 1, {25, 23}, {25, 23}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineGeometry line(c.start, c.top, c.bottom);
    EXPECT_EQ(line.scrollToShow(c.length, c.position), c.scrolls);
    EXPECT_EQ(line.cursorAt(c.position), c.cursor);
    EXPECT_EQ(line.endOf(c.length), c.end);
  }
}

TEST(LineGeometry, DrawsOnlyOnTheRowsItMayUse) {
  LineGeometry inWindow({22, 1}, 22, 24);
  inWindow.scrollToShow(250, 250);
  EXPECT_EQ(inWindow.place(0), (Position{21, 1})) << "the start scrolled off above the window";
  EXPECT_FALSE(inWindow.drawsOn(inWindow.place(0)));
  EXPECT_TRUE(inWindow.drawsOn(inWindow.place(80)));
  EXPECT_TRUE(inWindow.drawsOn(inWindow.place(249)));
  // Shortened again, the line ends where its start went, which the cursor cannot follow.
  EXPECT_EQ(inWindow.endOf(0), (Position{22, 1}));

  LineGeometry belowWindow({25, 1}, 5, 10);
  EXPECT_EQ(belowWindow.scrollToShow(100, 100), 0);
  EXPECT_FALSE(belowWindow.drawsOn({4, 1}));
  EXPECT_TRUE(belowWindow.drawsOn({5, 1}));
  EXPECT_TRUE(belowWindow.drawsOn(belowWindow.place(0)));
  EXPECT_FALSE(belowWindow.drawsOn(belowWindow.place(80)));
}

}  // namespace
}  // namespace vanto
