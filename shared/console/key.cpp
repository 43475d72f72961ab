#include "console/key.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "text/utf8.h"

namespace vanto {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr std::array kNamedKeys{
    NamedKey{"Enter", keys::kEnter},
    NamedKey{"Backspace", keys::kBackspace},
    NamedKey{"Tab", keys::kTab},
    NamedKey{"Escape", keys::kEscape},
    NamedKey{"Ctrl+C", keys::kCtrlC},
    NamedKey{"Home", keys::kHome},
    NamedKey{"Up", keys::kUp},
    NamedKey{"PageUp", keys::kPageUp},
    NamedKey{"Left", keys::kLeft},
    NamedKey{"Right", keys::kRight},
    NamedKey{"End", keys::kEnd},
    NamedKey{"Down", keys::kDown},
    NamedKey{"PageDown", keys::kPageDown},
    NamedKey{"Insert", keys::kInsert},
    NamedKey{"Delete", keys::kDelete},
    NamedKey{"Ctrl+Left", keys::kCtrlLeft},
    NamedKey{"Ctrl+Right", keys::kCtrlRight},
    NamedKey{"Ctrl+End", keys::kCtrlEnd},
    NamedKey{"Ctrl+Home", keys::kCtrlHome},
    NamedKey{"F1", keys::kF1},
    NamedKey{"F2", keys::kF2},
    NamedKey{"F3", keys::kF3},
    NamedKey{"F4", keys::kF4},
    NamedKey{"F5", keys::kF5},
    NamedKey{"F6", keys::kF6},
    NamedKey{"F7", keys::kF7},
    NamedKey{"F8", keys::kF8},
    NamedKey{"F9", keys::kF9},
    NamedKey{"F10", keys::kF10},
    NamedKey{"F11", keys::kF11},
    NamedKey{"F12", keys::kF12},
    NamedKey{"Unknown", keys::kUnknown},
    NamedKey{"{", Key::of('{')},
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
  for (const auto& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  if (name.size() == 5 && name.substr(0, 4) == "Alt+") return altLetter(name[4]);
  return std::nullopt;
}

std::string keyName(Key key) {
  for (const auto& named : kNamedKeys) {
    if (named.key == key) return std::string(named.name);
  }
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
