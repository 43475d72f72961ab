// Bytes read from files made fit for the screen and for text files, read line by line, and the
// digits of the names read there.
#pragma once

#include <string>
#include <string_view>

#include "text/text_encoding.h"

namespace vanto {

// The text with every character the terminal would not show as itself in one cell replaced by
// '?': as bytes, every byte outside printable ASCII; in UTF-8, every character outside the
// one-column ones and every byte that starts no well-formed character.
std::string printableText(std::string_view bytes, TextEncoding encoding);

// The text cut or padded with blanks to exactly the number of characters, so that it fills as
// many cells.
std::string inColumns(std::string_view text, std::size_t columns, TextEncoding encoding);

// The text without the blanks at its end, as a blank-padded record holds it.
std::string_view withoutTrailingBlanks(std::string_view text);

// Whether every byte of the text is an ASCII digit; the empty text is.
bool allDigits(std::string_view text);

// The first line of rest, without its line feed, which it takes off rest; the last line of a
// file may have none.
std::string_view takeLine(std::string_view& rest);

}  // namespace vanto
