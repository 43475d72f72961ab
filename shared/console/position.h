// A place on the 25x80 screen, counted from 1 as the programs count it.
#pragma once

namespace vanto {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
// The cursor may stand just past the last column after a character went into column 80.
inline constexpr int kPastLastColumn = kScreenColumns + 1;

struct Position {
  int row = 1;
  int column = 1;

  friend constexpr bool operator==(const Position&, const Position&) = default;
};

}  // namespace vanto
