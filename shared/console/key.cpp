#include "console/key.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "text/named_values.h"
#include "text/utf8.h"

namespace vanto {

namespace {

constexpr std::array kNamedKeys{
    Named<Key>{keys::kEnter, "Enter"},
    Named<Key>{keys::kBackspace, "Backspace"},
    Named<Key>{keys::kTab, "Tab"},
    Named<Key>{keys::kEscape, "Escape"},
    Named<Key>{keys::kCtrlC, "Ctrl+C"},
    Named<Key>{keys::kHome, "Home"},
    Named<Key>{keys::kUp, "Up"},
    Named<Key>{keys::kPageUp, "PageUp"},
    Named<Key>{keys::kLeft, "Left"},
    Named<Key>{keys::kRight, "Right"},
    Named<Key>{keys::kEnd, "End"},
    Named<Key>{keys::kDown, "Down"},
    Named<Key>{keys::kPageDown, "PageDown"},
    Named<Key>{keys::kInsert, "Insert"},
    Named<Key>{keys::kDelete, "Delete"},
    Named<Key>{keys::kCtrlLeft, "Ctrl+Left"},
    Named<Key>{keys::kCtrlRight, "Ctrl+Right"},
    Named<Key>{keys::kCtrlEnd, "Ctrl+End"},
    Named<Key>{keys::kCtrlHome, "Ctrl+Home"},
    Named<Key>{keys::kF1, "F1"},
    Named<Key>{keys::kF2, "F2"},
    Named<Key>{keys::kF3, "F3"},
    Named<Key>{keys::kF4, "F4"},
    Named<Key>{keys::kF5, "F5"},
    Named<Key>{keys::kF6, "F6"},
    Named<Key>{keys::kF7, "F7"},
    Named<Key>{keys::kF8, "F8"},
    Named<Key>{keys::kF9, "F9"},
    Named<Key>{keys::kF10, "F10"},
    Named<Key>{keys::kF11, "F11"},
    Named<Key>{keys::kF12, "F12"},
    Named<Key>{keys::kUnknown, "Unknown"},
    Named<Key>{Key::of('{'), "{"},
};

// The scan codes of the letter keys, a to z, on a PC keyboard.
constexpr std::array<std::uint8_t, 26> kLetterScanCodes{30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                        36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                        31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

bool isFunctionKey(Key key) {
  return std::find(keys::kFunctionKeys.begin(), keys::kFunctionKeys.end(), key) !=
         keys::kFunctionKeys.end();
}

bool typesLetter(Key key, char letter) {
  auto lower = static_cast<char32_t>(std::tolower(static_cast<unsigned char>(letter)));
  auto upper = static_cast<char32_t>(std::toupper(static_cast<unsigned char>(letter)));
  return key == Key::of(lower) || key == Key::of(upper);
}

std::optional<Key> altLetter(char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  if (letter < 'a' || letter > 'z') return std::nullopt;
  return Key::scan(kLetterScanCodes[static_cast<std::size_t>(letter - 'a')]);
}

std::optional<Key> keyFromName(std::string_view name) {
  if (std::optional<Key> key = valueOf(kNamedKeys, name)) return key;
  if (name.size() == 5 && name.substr(0, 4) == "Alt+") return altLetter(name[4]);
  return std::nullopt;
}

std::string keyName(Key key) {
  if (std::string_view name = nameOf(kNamedKeys, key); !name.empty()) return std::string(name);
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    if (altLetter(letter) == key) return std::string("Alt+") + letter;
  }
  if (key.hasCharacter()) {
    std::string name;
    appendUtf8(name, key.character);
    return name;
  }
  return "Scan" + std::to_string(key.scanCode);
}

std::optional<std::vector<Key>> parseKeys(std::string_view script) {
  std::vector<Key> result;
  while (!script.empty()) {
    if (script.front() == '{') {
      auto close = script.find('}', 1);
      if (close == std::string_view::npos) return std::nullopt;
      auto key = keyFromName(script.substr(1, close - 1));
      if (!key) return std::nullopt;
      result.push_back(*key);
      script.remove_prefix(close + 1);
    } else if (auto decoded = decodeUtf8(script)) {
      result.push_back(Key::of(decoded->character));
      script.remove_prefix(decoded->length);
    } else {
      result.push_back(Key::of(static_cast<unsigned char>(script.front())));
      script.remove_prefix(1);
    }
  }
  return result;
}

}  // namespace vanto
