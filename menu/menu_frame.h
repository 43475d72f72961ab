// The look all of the menu's screens share: bright white on blue, the star banner on row 2.
#pragma once

#include <string_view>

#include "text_screen.h"

namespace vanto {

struct Colours {
  int foreground;
  int background;
};

inline constexpr Colours kMenuColours{15, 1};
inline constexpr Colours kHighlightColours{15, 3};
inline constexpr Colours kShortlistColours{14, 1};
inline constexpr Colours kShortlistHighlightColours{14, 3};

inline constexpr std::string_view kStarBanner =
    "************************************ VANTO ************************************";
inline constexpr Position kBannerPlace{2, 1};

void setColours(TextScreen& screen, Colours colours);
// All 25 rows blank in the menu's colours, the banner drawn, the colours left at the menu's.
void drawFrame(TextScreen& screen);
void writeAt(TextScreen& screen, Position place, std::string_view text);

}  // namespace vanto
