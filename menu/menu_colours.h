// The colours the menu draws in beside the kit's ground, named by what they colour.
#pragma once

#include "console/colours.h"

namespace vanto {

inline constexpr Colours kHighlightColours{kBrightWhite, kCyan};
inline constexpr Colours kShortlistColours{kYellow, kBlue};
inline constexpr Colours kShortlistHighlightColours{kYellow, kCyan};

}  // namespace vanto
