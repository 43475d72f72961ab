// Texts cut to fit a room of so many characters, ending in "..." to show that they were.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/text_encoding.h"

namespace vanto {

inline constexpr std::string_view kCutShort = "...";

// The characters as they are where the room holds them all; otherwise as many as fit beside
// "...", then "...". A room smaller than "..." holds that much of it.
std::u32string cutToFit(std::u32string_view characters, std::size_t room);
// The same for a text in its encoding, counted in characters, so that a UTF-8 text is cut
// between two of them.
std::string cutToFit(std::string_view text, std::size_t room, TextEncoding encoding);

}  // namespace vanto
