// Screen rows and records compared as people read them, without the blanks at their end; and
// rows compared whole, as the screen holds them.
#pragma once

#include <string>
#include <string_view>

#include "console/position.h"
#include "text/printable_text.h"

namespace vanto::test_support {

inline std::string trimmed(std::string_view text) {
  return std::string(withoutTrailingBlanks(text));
}

// The text with blanks up to the screen's width; a longer text stays as it is, so that it
// matches no row.
inline std::string fullRow(std::string_view text) {
  std::string row(text);
  if (row.size() < static_cast<std::size_t>(kScreenColumns)) row.resize(kScreenColumns, ' ');
  return row;
}

}  // namespace vanto::test_support
