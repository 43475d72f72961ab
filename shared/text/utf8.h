// UTF-8, the encoding of text in a UTF-8 locale: a character's bytes, and the character a run of
// bytes starts with.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vanto {

// Appends the UTF-8 bytes of the character; a character below 0x80 is its own byte.
void appendUtf8(std::string& text, char32_t character);

struct Utf8Character {
  char32_t character;
  std::size_t length;  // in bytes, 1 to 4
};

// The character the bytes start with; nothing when they do not start with a whole, well-formed
// one (a stray continuation byte, an overlong form, a surrogate, a sequence cut short).
std::optional<Utf8Character> decodeUtf8(std::string_view bytes);

// The bytes a character takes from the lead byte it starts with: 1 for ASCII, 2 to 4 for a lead
// byte, 0 for a byte that cannot start one.
std::size_t utf8Length(unsigned char lead);

}  // namespace vanto
