#include "kit/screen_pieces.h"

namespace vanto {

void showStartScreen(TextScreen& screen) {
  screen.setColours(kScreenColours);
  screen.clearWindow();
  screen.moveCursor(kStartPromptPlace);
  screen.writeLine(kStartPrompt);
}

}  // namespace vanto
