// Screen rows and records compared as people read them: without the blanks at their end.
#pragma once

#include <string>
#include <string_view>

#include "printable_text.h"

namespace vanto::testing {

inline std::string trimmed(std::string_view text) {
  return std::string(withoutTrailingBlanks(text));
}

}  // namespace vanto::testing
