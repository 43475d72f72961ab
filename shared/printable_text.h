// Bytes read from files made fit for the screen and for text files.
#pragma once

#include <string>
#include <string_view>

namespace vanto {

inline constexpr char kUnprintableShownAs = '?';

// The text with every byte outside printable ASCII replaced by '?'.
std::string printableText(std::string_view bytes);

// The text without the blanks at its end, as a blank-padded record holds it.
std::string_view withoutTrailingBlanks(std::string_view text);

}  // namespace vanto
