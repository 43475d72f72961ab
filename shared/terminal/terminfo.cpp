#include "terminal/terminfo.h"

#include <curses.h>
#include <term.h>

namespace vanto {

const char* terminfoString(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

}  // namespace vanto
