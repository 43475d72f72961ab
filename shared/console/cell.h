// One character cell of the screen: a character and its PC text attribute.
#pragma once

#include <cstdint>

namespace vanto {

// Attribute byte as on a PC colour text screen: bit 7 blink, bits 4-6 background, bits 0-3
// foreground, colours numbered as in the CGA palette (0 black, 1 blue, ... 15 bright white).
struct Attribute {
  std::uint8_t value = 0x07;

  static constexpr Attribute of(int foreground, int background, bool blink) {
    return Attribute{static_cast<std::uint8_t>((blink ? 0x80 : 0) | ((background & 7) << 4) |
                                               (foreground & 15))};
  }
  constexpr int foreground() const { return value & 15; }
  constexpr int background() const { return (value >> 4) & 7; }
  constexpr bool blink() const { return (value & 0x80) != 0; }

  friend constexpr bool operator==(const Attribute&, const Attribute&) = default;
};

struct Cell {
  char32_t character = U' ';  // a Unicode code point that the terminal shows in one cell
  Attribute attribute;

  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace vanto
