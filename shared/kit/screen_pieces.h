// The pieces of screen that the kit's programs show alike.
#pragma once

#include <string_view>

#include "console/text_screen.h"
#include "words/random_source.h"

namespace vanto {

inline constexpr std::string_view kStarBanner =
    "************************************ VANTO ************************************";
static_assert(kStarBanner.size() == 79);

inline constexpr std::string_view kStartPrompt = "Press any key to start ";
inline constexpr Position kStartPromptPlace{17, 20};

// The start screen in the screen colours, until a key is pressed. The random source is seeded
// after the key: the moment a person presses it differs from run to run far more than the
// moment a program starts.
void showStartScreen(TextScreen& screen, SeededRandom& random);

}  // namespace vanto
