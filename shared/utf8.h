// UTF-8, the encoding of text in a UTF-8 locale: a character's bytes.
#pragma once

#include <string>

namespace vanto {

// Appends the UTF-8 bytes of the character; a character below 0x80 is its own byte.
void appendUtf8(std::string& text, char32_t character);

}  // namespace vanto
