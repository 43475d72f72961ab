// A key as the programs see it: a character, or a key without one named by its PC scan code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vanto {

struct Key {
  char32_t character = 0;     // the character as a Unicode code point; 0 for a key without one
  std::uint8_t scanCode = 0;  // the IBM PC scan code when character is 0; 0 for an unknown key

  static constexpr Key of(char32_t c) { return Key{c, 0}; }
  static constexpr Key scan(std::uint8_t code) { return Key{0, code}; }

  constexpr bool hasCharacter() const { return character != 0; }

  friend constexpr bool operator==(const Key&, const Key&) = default;
};

namespace keys {
inline constexpr Key kEnter = Key::of('\r');
inline constexpr Key kBackspace = Key::of('\b');
inline constexpr Key kTab = Key::of('\t');
inline constexpr Key kEscape = Key::of('\x1b');
inline constexpr Key kCtrlC = Key::of('\x03');
inline constexpr Key kSpace = Key::of(' ');

// F1 to F10 came with the first PC keyboard, in one run of scan codes; F11 and F12 came later.
inline constexpr Key kF1 = Key::scan(59);
inline constexpr Key kF2 = Key::scan(60);
inline constexpr Key kF3 = Key::scan(61);
inline constexpr Key kF4 = Key::scan(62);
inline constexpr Key kF5 = Key::scan(63);
inline constexpr Key kF6 = Key::scan(64);
inline constexpr Key kF7 = Key::scan(65);
inline constexpr Key kF8 = Key::scan(66);
inline constexpr Key kF9 = Key::scan(67);
inline constexpr Key kF10 = Key::scan(68);
inline constexpr Key kF11 = Key::scan(133);
inline constexpr Key kF12 = Key::scan(134);
inline constexpr std::array kFunctionKeys{kF1, kF2, kF3, kF4,  kF5,  kF6,
                                          kF7, kF8, kF9, kF10, kF11, kF12};
inline constexpr Key kHome = Key::scan(71);
inline constexpr Key kUp = Key::scan(72);
inline constexpr Key kPageUp = Key::scan(73);
inline constexpr Key kLeft = Key::scan(75);
inline constexpr Key kRight = Key::scan(77);
inline constexpr Key kEnd = Key::scan(79);
inline constexpr Key kDown = Key::scan(80);
inline constexpr Key kPageDown = Key::scan(81);
inline constexpr Key kInsert = Key::scan(82);
inline constexpr Key kDelete = Key::scan(83);
inline constexpr Key kCtrlLeft = Key::scan(115);
inline constexpr Key kCtrlRight = Key::scan(116);
inline constexpr Key kCtrlEnd = Key::scan(117);
inline constexpr Key kCtrlHome = Key::scan(119);
// A key the terminal sent that has no PC equivalent (a non-ASCII byte sequence, say).
inline constexpr Key kUnknown = Key::scan(0);
}  // namespace keys

bool isFunctionKey(Key key);

// Whether the key types the ASCII letter in either case: how the programs take their command keys.
bool typesLetter(Key key, char letter);

// Alt with a letter gives the scan code of the letter's key on a PC keyboard.
std::optional<Key> altLetter(char letter);

// Key names such as "Left", "Enter", "F5", "Alt+x", "Ctrl+C": one table for reading and writing.
std::optional<Key> keyFromName(std::string_view name);
std::string keyName(Key key);

// Reads "abc{Left}{Enter}" into keys: plain characters stand for themselves (UTF-8 ones as one
// key each, any other byte as the character of its value), names go in braces.
// Returns nothing when a name in braces is unknown.
std::optional<std::vector<Key>> parseKeys(std::string_view script);

}  // namespace vanto
