// The pieces of screen that the kit's programs show alike.
#pragma once

#include <string_view>

#include "console/colours.h"
#include "console/text_screen.h"

namespace vanto {

// The ground of every screen of the kit.
inline constexpr Colours kScreenColours{kBrightWhite, kBlue};

inline constexpr std::string_view kStarBanner =
    "************************************ VANTO ************************************";
static_assert(kStarBanner.size() == 79);

inline constexpr std::string_view kStartPrompt = "Press any key to start ";
inline constexpr Position kStartPromptPlace{17, 20};

// The start screen in the screen colours, drawn for its key to be awaited. The programs seed
// their random sources on either side of that key, each as it always has.
void showStartScreen(TextScreen& screen);

}  // namespace vanto
