// Breaking a text into the lines of a few rows, cut after a whole word with "..." where it does
// not fit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_encoding.h"

namespace vanto {

// The text broken at blanks into at most rows lines of width characters. What does not fit is
// cut after a whole word and the last line ends in "..."; a word longer than a line is cut there.
// Counted in characters, so a UTF-8 text is never cut inside one.
std::vector<std::string> wrapped(std::string_view bytes, std::size_t width, std::size_t rows,
                                 TextEncoding encoding);

}  // namespace vanto
