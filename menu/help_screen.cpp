#include "help_screen.h"

#include <algorithm>
#include <string>

#include "kit/screen_pieces.h"
#include "menu_frame.h"

namespace vanto {

namespace {

constexpr Position kTitlePlace{4, 1};
constexpr int kFirstKeyRow = 6;
constexpr std::size_t kKeysIndent = 3;
constexpr std::size_t kKeysWidth = 22;
constexpr std::string_view kBack = " Press any key to go back";
constexpr Position kBackPlace{24, 1};
constexpr Key kQuestionMark = Key::of('?');

}  // namespace

bool asksForHelp(Key key) {
  return key == kQuestionMark || key == keys::kF1;
}

void showHelp(TextScreen& screen, std::string_view title, std::span<const KeyHelp> keys) {
  drawFrame(screen);
  std::string heading(1, ' ');
  heading += title;
  writeAt(screen, kTitlePlace, heading);
  int row = kFirstKeyRow;
  for (const KeyHelp& help : keys) {
    std::string line(kKeysIndent, ' ');
    line += help.keys;
    line.resize(std::max(line.size() + 1, kKeysWidth), ' ');
    line += help.meaning;
    writeAt(screen, {row++, 1}, line);
  }
  writeAt(screen, kBackPlace, kBack);
  screen.waitAnyKey();
}

}  // namespace vanto
