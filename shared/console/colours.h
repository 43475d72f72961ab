// The CGA text palette by name, and a pair of colours to draw in.
#pragma once

namespace vanto {

// CGA numbers. A foreground of kBlinking plus a colour shows that colour blinking.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kWhite = 7;
inline constexpr int kLightGreen = 10;
inline constexpr int kYellow = 14;
inline constexpr int kBrightWhite = 15;
inline constexpr int kBlinking = 16;

struct Colours {
  int foreground;  // 0 to 31: kBlinking and above blink
  int background;  // 0 to 15: 8 and above show as the colour 8 below
  friend constexpr bool operator==(const Colours&, const Colours&) = default;
};

}  // namespace vanto
