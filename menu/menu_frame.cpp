#include "menu_frame.h"

#include "kit/screen_pieces.h"
#include "text/utf8.h"

namespace vanto {

void drawFrame(TextScreen& screen) {
  setColours(screen, kScreenColours);
  screen.resetWindow();
  screen.clearWindow();
  writeAt(screen, kBannerPlace, kStarBanner);
}

void writeAt(TextScreen& screen, Position place, std::string_view text) {
  screen.moveCursor(place);
  screen.write(text);
}

}  // namespace vanto

namespace vanto {

Key nextKey(TextScreen& screen) {
  std::string text = screen.waitAnyKey();
  if (text.size() == 2 && text.front() == '\0') {
    return Key::scan(static_cast<std::uint8_t>(text.back()));
  }
  std::optional<Utf8Character> decoded = decodeUtf8(text);
  if (!decoded) return keys::kUnknown;
  return Key::of(decoded->character);
}

char letterOf(Key key) {
  char32_t c = key.character;
  if (c >= U'A' && c <= U'Z') return static_cast<char>(c - U'A' + U'a');
  if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) return static_cast<char>(c);
  return 0;
}

}  // namespace vanto
