// How the bytes of a text stand for the characters of the screen: one byte each, as in the C
// locale, or UTF-8, as in a UTF-8 locale. Decided once at start; pure functions of it here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vanto {

enum class TextEncoding { Bytes, Utf8 };

inline constexpr char32_t kUnshownCharacter = U'?';

// Whether a terminal of the encoding shows the character as itself in exactly one cell. Bytes:
// printable ASCII. UTF-8: printable ASCII and the one-column characters of the Latin, Greek and
// Cyrillic letters and of the common symbol blocks (currency, punctuation, arrows, box drawing);
// control, combining, wide and unassigned characters are not, nor anything the table leaves out.
bool isShownAsItself(char32_t character, TextEncoding encoding);

// The character as the screen holds it: itself where the terminal shows it so, else
// kUnshownCharacter.
inline char32_t shownAs(char32_t character, TextEncoding encoding) {
  return isShownAsItself(character, encoding) ? character : kUnshownCharacter;
}

// The characters of the text, one per cell: a byte text's bytes stand for themselves; in UTF-8
// each byte that starts no well-formed character is one character of its own, kUnshownCharacter.
std::u32string charactersOf(std::string_view text, TextEncoding encoding);

std::size_t characterCount(std::string_view text, TextEncoding encoding);

// The bytes of the characters; the inverse of charactersOf for characters it can give.
std::string bytesOf(std::u32string_view characters, TextEncoding encoding);

// The length of the longest start of the text that holds at most limit bytes and does not end
// inside a character.
std::size_t wholeCharactersWithin(std::string_view text, std::size_t limit, TextEncoding encoding);

}  // namespace vanto
