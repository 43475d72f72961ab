#include "menu_frame.h"

#include "kit/screen_pieces.h"

namespace vanto {

void drawFrame(TextScreen& screen) {
  screen.setColours(kScreenColours);
  screen.resetWindow();
  screen.clearWindow();
  writeAt(screen, kBannerPlace, kStarBanner);
}

void writeAt(TextScreen& screen, Position place, std::string_view text) {
  screen.moveCursor(place);
  screen.write(text);
}

std::string rightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace vanto
