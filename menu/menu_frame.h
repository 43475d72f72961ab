// The look all of the menu's screens share: bright white on blue, the star banner on row 2.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "console/text_screen.h"

namespace vanto {

inline constexpr Position kBannerPlace{2, 1};

// All 25 rows blank in the menu's colours, the banner drawn, the colours left at the menu's.
void drawFrame(TextScreen& screen);
void writeAt(TextScreen& screen, Position place, std::string_view text);
// The text with blanks before it up to the width, as a column of numbers stands.
std::string rightAligned(std::string text, std::size_t width);

}  // namespace vanto
