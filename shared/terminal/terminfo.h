// What the terminal's description says it can do, once curses has read it.
#pragma once

namespace vanto {

// A terminfo string capability, or null when the terminal lacks it.
const char* terminfoString(const char* name);

}  // namespace vanto
