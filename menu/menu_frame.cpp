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

}  // namespace vanto
