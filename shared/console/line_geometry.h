// Where a line being typed stands on the screen: the place of each of its characters, how far
// the window scrolls to keep it in view, and the rows it may draw on.
#pragma once

#include <cstddef>

#include "console/position.h"

namespace vanto {

// A line wraps at column 80 like written text. Typed inside the window, it scrolls the window as
// it grows past the bottom row and may draw on the window's rows only; typed from row 25 below
// the window, it cannot scroll and may draw from the window's top row down to row 25.
class LineGeometry {
 public:
  LineGeometry(Position start, int windowTop, int windowBottom);

  // Moves the line up until both its last character and the edit position stand on a row it
  // may use; gives the number of rows the window must scroll for that.
  int scrollToShow(std::size_t length, std::size_t position);

  // The place of the character at index; its row may lie outside the rows the line draws on.
  Position place(std::size_t index) const;
  bool drawsOn(Position place) const;
  // Where the visible cursor stands for an edit position: on a screen row, whatever the line.
  Position cursorAt(std::size_t position) const;
  // The text cursor after a line of length characters. A long line scrolls its start off above
  // the window; when it is then shortened, where it ends may lie up there too, so the cursor is
  // kept on the rows the line may use.
  Position endOf(std::size_t length) const;

 private:
  Position start_;
  int firstRow_;
  int lastRow_;
  bool scrolls_;
};

}  // namespace vanto
