#include "console/key_decoder.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>

#include "text/utf8.h"

namespace vanto {

namespace {

constexpr char kEscape = '\x1b';
constexpr char kDelete = '\x7f';
// Longer than any key sequence a terminal sends: bytes past it cannot be a key.
constexpr std::size_t kLongestSequence = 16;

// Modifier bits of the xterm form, where the parameter is one more than their sum.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

// A match of the bytes at the front: complete, with its length, or the start of a key whose
// remaining bytes have not come yet.
struct Match {
  bool complete = false;
  Key key = keys::kUnknown;
  std::size_t length = 0;
};

constexpr Match partial() {
  return Match{};
}

constexpr Match complete(Key key, std::size_t length) {
  return Match{true, key, length};
}

struct FinalKey {
  char final;
  Key key;
};

// The keys named by the last byte of a CSI or SS3 sequence.
constexpr std::array kFinalKeys{
    FinalKey{'A', keys::kUp},   FinalKey{'B', keys::kDown}, FinalKey{'C', keys::kRight},
    FinalKey{'D', keys::kLeft}, FinalKey{'H', keys::kHome}, FinalKey{'F', keys::kEnd},
    FinalKey{'P', keys::kF1},   FinalKey{'Q', keys::kF2},   FinalKey{'R', keys::kF3},
    FinalKey{'S', keys::kF4},
};

struct NumberKey {
  int number;
  Key key;
};

// The keys of the VT220 form ESC [ number ~. Home and End are 1 and 4 in the VT220 and the
// Linux console (Find and Select), 7 and 8 in rxvt.
constexpr std::array kNumberKeys{
    NumberKey{1, keys::kHome}, NumberKey{2, keys::kInsert}, NumberKey{3, keys::kDelete},
    NumberKey{4, keys::kEnd},  NumberKey{5, keys::kPageUp}, NumberKey{6, keys::kPageDown},
    NumberKey{7, keys::kHome}, NumberKey{8, keys::kEnd},    NumberKey{11, keys::kF1},
    NumberKey{12, keys::kF2},  NumberKey{13, keys::kF3},    NumberKey{14, keys::kF4},
    NumberKey{15, keys::kF5},  NumberKey{17, keys::kF6},    NumberKey{18, keys::kF7},
    NumberKey{19, keys::kF8},  NumberKey{20, keys::kF9},    NumberKey{21, keys::kF10},
    NumberKey{23, keys::kF11}, NumberKey{24, keys::kF12},
};

// The PC gives a key of its own only to Ctrl with these; any other modified key is unknown.
constexpr std::array kCtrlKeys{
    std::array{keys::kLeft, keys::kCtrlLeft},
    std::array{keys::kRight, keys::kCtrlRight},
    std::array{keys::kEnd, keys::kCtrlEnd},
    std::array{keys::kHome, keys::kCtrlHome},
};

Key withModifiers(std::optional<Key> key, int modifiers) {
  if (!key) return keys::kUnknown;
  if (modifiers == 0) return *key;
  if (modifiers != kCtrl) return keys::kUnknown;
  for (const auto& [plain, ctrl] : kCtrlKeys) {
    if (plain == *key) return ctrl;
  }
  return keys::kUnknown;
}

std::optional<Key> finalKey(char final) {
  for (const auto& entry : kFinalKeys) {
    if (entry.final == final) return entry.key;
  }
  return std::nullopt;
}

std::optional<Key> numberKey(int number) {
  for (const auto& entry : kNumberKeys) {
    if (entry.number == number) return entry.key;
  }
  return std::nullopt;
}

// The modifier bits of an xterm parameter (2 Shift, 3 Alt, 5 Ctrl, ...); none when absent.
int modifierBits(std::string_view parameter) {
  int value = 0;
  auto [end, error] = std::from_chars(parameter.data(), parameter.data() + parameter.size(), value);
  if (error != std::errc{} || end != parameter.data() + parameter.size() || value < 1) {
    return kShift | kAlt | kCtrl;  // no key anyone types: unknown
  }
  return value - 1;
}

// ESC [ parameters final, the parameters split at the first ';' into a number and modifiers.
Key csiKey(std::string_view parameters, char final) {
  std::string_view first = parameters.substr(0, parameters.find(';'));
  std::string_view modifiers;
  if (first.size() < parameters.size()) modifiers = parameters.substr(first.size() + 1);
  int bits = modifiers.empty() ? 0 : modifierBits(modifiers);
  switch (final) {
    case '~':
    case '^':    // rxvt's Ctrl form
    case '$':    // rxvt's Shift form
    case '@': {  // rxvt's Ctrl+Shift form
      int number = 0;
      auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), number);
      if (error != std::errc{} || end != first.data() + first.size()) return keys::kUnknown;
      if (final == '^') bits |= kCtrl;
      if (final == '$') bits |= kShift;
      if (final == '@') bits |= kCtrl | kShift;
      return withModifiers(numberKey(number), bits);
    }
    default:
      // Keys named by their last byte take no number but 1, and only to carry modifiers.
      if (!first.empty() && first != "1") return keys::kUnknown;
      return withModifiers(finalKey(final), bits);
  }
}

// SS3 forms: ESC O final, with old xterm's modifier digit before the final, and rxvt's
// lower-case finals for Ctrl with an arrow.
Key ss3Key(std::string_view modifiers, char final) {
  int bits = modifiers.empty() ? 0 : modifierBits(modifiers);
  if (final == 'M') return withModifiers(keys::kEnter, bits);  // Enter of the keypad
  if (final >= 'a' && final <= 'd') {
    return withModifiers(finalKey(static_cast<char>(final - 'a' + 'A')), bits | kCtrl);
  }
  return withModifiers(finalKey(final), bits);
}

bool isFinalByte(unsigned char byte) {
  // '$' ends rxvt's Shift form, although ECMA-48 counts it among the intermediate bytes.
  return (byte >= 0x40 && byte <= 0x7E) || byte == '$';
}

bool isParameterByte(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x3F;
}

bool isContinuation(unsigned char byte) {
  return byte >= 0x80 && byte < 0xC0;
}

// A character outside ASCII is one key, however many bytes UTF-8 spends on it: the character in
// UTF-8, a key the programs do not know in a byte encoding or where the bytes are not well formed.
// A byte that cannot continue the character ends it short and starts again.
Match matchMultibyte(std::string_view bytes, TextEncoding encoding) {
  std::size_t length = utf8Length(static_cast<unsigned char>(bytes[0]));
  if (length == 0) return complete(keys::kUnknown, 1);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return partial();
    if (!isContinuation(static_cast<unsigned char>(bytes[i]))) return complete(keys::kUnknown, i);
  }
  auto decoded = decodeUtf8(bytes.substr(0, length));
  if (encoding != TextEncoding::Utf8 || !decoded) return complete(keys::kUnknown, length);
  return complete(Key::of(decoded->character), length);
}

Match matchCharacter(std::string_view bytes, TextEncoding encoding) {
  char c = bytes[0];
  if (static_cast<unsigned char>(c) >= 0x80) return matchMultibyte(bytes, encoding);
  if (c == '\r' || c == '\n') return complete(keys::kEnter, 1);
  if (c == kDelete || c == '\b') return complete(keys::kBackspace, 1);
  if (c == '\0') return complete(keys::kUnknown, 1);  // Ctrl+Space: no PC key
  return complete(Key::of(static_cast<unsigned char>(c)), 1);
}

// ESC [ parameters final; the Linux console's F1-F5 are ESC [ [ A to E.
Match matchCsi(std::string_view bytes) {
  if (bytes.size() < 3) return partial();
  if (bytes[2] == '[') {
    if (bytes.size() < 4) return partial();
    char final = bytes[3];
    if (final >= 'A' && final <= 'E') {
      return complete(keys::kFunctionKeys[static_cast<std::size_t>(final - 'A')], 4);
    }
    return complete(keys::kUnknown, 4);
  }
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (isFinalByte(byte)) return complete(csiKey(bytes.substr(2, i - 2), bytes[i]), i + 1);
    // Anything else cuts the sequence short and is a key of its own.
    if (!isParameterByte(byte)) return complete(keys::kUnknown, i);
  }
  return partial();
}

Match matchSs3(std::string_view bytes) {
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    char byte = bytes[i];
    if (byte >= '0' && byte <= '9') continue;
    if (isFinalByte(static_cast<unsigned char>(byte))) {
      return complete(ss3Key(bytes.substr(2, i - 2), byte), i + 1);
    }
    return complete(keys::kUnknown, i);
  }
  return partial();
}

Match matchEscape(std::string_view bytes, TextEncoding encoding) {
  if (bytes.size() < 2) return partial();
  char next = bytes[1];
  // Escape twice: the first stands alone, the second starts again.
  if (next == kEscape) return complete(keys::kEscape, 1);
  if (next == '[') return matchCsi(bytes);
  if (next == 'O') return matchSs3(bytes);
  if (auto alt = altLetter(next)) return complete(*alt, 2);
  if (static_cast<unsigned char>(next) >= 0x80) {
    // Alt with a character outside ASCII: no PC key, but its bytes all belong to it.
    Match character = matchMultibyte(bytes.substr(1), encoding);
    if (!character.complete) return partial();
    return complete(keys::kUnknown, character.length + 1);
  }
  return complete(keys::kUnknown, 2);
}

// Only the first bytes, as many as the longest key can have, are looked at: so the keys come out
// the same however the bytes are split between reads.
Match match(std::string_view bytes, TextEncoding encoding) {
  std::string_view front = bytes.substr(0, kLongestSequence);
  Match found =
      front[0] == kEscape ? matchEscape(front, encoding) : matchCharacter(front, encoding);
  if (!found.complete && front.size() == kLongestSequence) {
    return complete(keys::kUnknown, kLongestSequence);
  }
  return found;
}

}  // namespace

std::vector<Key> KeyDecoder::feed(std::string_view bytes) {
  held_ += bytes;
  std::vector<Key> decoded;
  while (!held_.empty()) {
    Match found = match(held_, encoding_);
    if (!found.complete) break;
    decoded.push_back(found.key);
    held_.erase(0, found.length);
  }
  return decoded;
}

std::vector<Key> KeyDecoder::timeOut() {
  if (held_.empty()) return {};
  Key key = held_ == std::string(1, kEscape) ? keys::kEscape : keys::kUnknown;
  held_.clear();
  return {key};
}

}  // namespace vanto
