// The picture a terminal shows: every cell, and where and how the visible cursor stands.
#pragma once

#include <array>
#include <string>

#include "console/cell.h"
#include "console/position.h"
#include "text/utf8.h"

namespace vanto {

enum class CursorShape { Hidden, Underline, HalfBlock };

struct ScreenImage {
  std::array<Cell, kScreenRows * kScreenColumns> cells{};
  Position cursor;  // column 1-80; only meaningful when the cursor is shown
  CursorShape cursorShape = CursorShape::Hidden;
  // The row that took the last character written: where the eye is while no cursor is shown.
  int lastWrittenRow = 1;

  Cell& at(Position p) { return cells[index(p)]; }
  const Cell& at(Position p) const { return cells[index(p)]; }

  // The characters of one row, all 80 of them, in UTF-8.
  std::string rowText(int row) const {
    std::string text;
    for (int column = 1; column <= kScreenColumns; ++column) {
      appendUtf8(text, at({row, column}).character);
    }
    return text;
  }

 private:
  static constexpr std::size_t index(Position p) {
    return static_cast<std::size_t>((p.row - 1) * kScreenColumns + (p.column - 1));
  }
};

}  // namespace vanto
