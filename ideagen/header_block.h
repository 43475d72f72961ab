// The five header rows of every idea screen: the problem under a banner, then the last idea.
#pragma once

#include <string_view>

#include "console/text_screen.h"

namespace vanto {

// Each text stands on its own row, cut to end in "..." when it is too long for it; the cursor is
// left at row 6, column 1, in the screen colours.
void showHeader(TextScreen& screen, std::string_view problemText, std::string_view workingText);

}  // namespace vanto
