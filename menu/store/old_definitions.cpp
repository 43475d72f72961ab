#include "store/old_definitions.h"

#include "text/printable_text.h"

namespace vanto {

namespace {

// A line: the time, a tab, the definition as `def` held it, a line feed.
constexpr char kTimeEnd = '\t';

}  // namespace

std::vector<StoredDefinition> parseOldDefinitions(std::string_view bytes) {
  std::vector<StoredDefinition> definitions;
  while (!bytes.empty()) {
    std::string_view line = takeLine(bytes);
    std::size_t tab = line.find(kTimeEnd);
    if (tab == std::string_view::npos || tab == 0) continue;
    definitions.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
  }
  return definitions;
}

}  // namespace vanto
