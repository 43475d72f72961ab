// The keys of one of the menu's screens, shown on a screen of their own at ? or F1 until any key.
#pragma once

#include <span>
#include <string_view>

#include "console/key.h"
#include "console/text_screen.h"

namespace vanto {

struct KeyHelp {
  std::string_view keys;
  std::string_view meaning;
};

// Whether the key asks for help: ? or F1.
bool asksForHelp(Key key);

// Shows the title and the keys, one a row, and returns at the next key.
void showHelp(TextScreen& screen, std::string_view title, std::span<const KeyHelp> keys);

}  // namespace vanto
