// The five header rows of every idea screen: the problem under a banner, then the last idea.
#pragma once

#include <string_view>

#include "text_screen.h"

namespace vanto {

void showHeader(TextScreen& screen, std::string_view problemText, std::string_view workingText);

}  // namespace vanto
