// How the 25x80 screen is shown on a terminal of another size.
#pragma once

#include <string>
#include <vector>

#include "console/screen_image.h"

namespace vanto {

bool screenFits(int rows, int columns);

// The screen row shown on the terminal's top row. In a terminal one row short of the screen,
// row 25 comes into view (and row 1 goes out of it) while the eye is there: the cursor where it
// is shown, else the text written last.
int viewportTop(int terminalRows, const ScreenImage& image);

// What a terminal too small for the screen shows instead, broken at blanks into rows of the
// terminal's width, as many as it has.
std::vector<std::string> tooSmallMessage(int rows, int columns);

}  // namespace vanto
