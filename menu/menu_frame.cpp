#include "menu_frame.h"

namespace vanto {

void setColours(TextScreen& screen, Colours colours) {
  screen.setColor(colours.foreground, colours.background);
}

void drawFrame(TextScreen& screen) {
  setColours(screen, kMenuColours);
  screen.resetWindow();
  screen.clearWindow();
  writeAt(screen, kBannerPlace, kStarBanner);
}

void writeAt(TextScreen& screen, Position place, std::string_view text) {
  screen.moveCursor(place);
  screen.write(text);
}

}  // namespace vanto
