#include "kit/screen_pieces.h"

#include "console/colours.h"

namespace vanto {

void showStartScreen(TextScreen& screen) {
  setColours(screen, kScreenColours);
  screen.clearWindow();
  screen.moveCursor(kStartPromptPlace);
  screen.writeLine(kStartPrompt);
}

}  // namespace vanto
