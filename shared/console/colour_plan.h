// How the 16 PC colours on 8 backgrounds go onto a terminal with the colours and pairs it has.
#pragma once

#include <array>
#include <vector>

#include "console/cell.h"

namespace vanto {

// What the terminal description offers.
struct TerminalColours {
  bool hasColours = false;
  int colours = 0;  // how many colours it numbers
  int pairs = 0;    // how many colour pairs, pair 0 included
};

// A pair to define; colours are numbered as the terminal numbers them, ANSI order (0 black,
// 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white), 8-15 the bright forms.
struct PairColours {
  int pair = 0;
  int foreground = 0;
  int background = 0;
  friend bool operator==(const PairColours&, const PairColours&) = default;
};

// How a cell of one PC colour combination is drawn.
struct CellLook {
  int pair = 0;
  bool bold = false;
  bool reverse = false;
  bool blank = false;  // the character is drawn as a blank (it would not show anyway)
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

inline constexpr int kPcForegrounds = 16;
inline constexpr int kPcBackgrounds = 8;

struct ColourPlan {
  // Whether pair 0 stays the terminal's own colours (curses' use_default_colors).
  bool defaultColours = false;
  std::vector<PairColours> pairs;
  std::array<CellLook, kPcForegrounds * kPcBackgrounds> looks{};

  const CellLook& look(Attribute attribute) const {
    return looks[static_cast<std::size_t>(attribute.background() * kPcForegrounds +
                                          attribute.foreground())];
  }
};

ColourPlan planColours(TerminalColours terminal);

}  // namespace vanto
