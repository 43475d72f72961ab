#include "kept_definitions.h"

#include "session_files.h"
#include "text/printable_text.h"

namespace vanto {

namespace {

// A line: the time, a tab, the definition as `def` holds it, a line feed. A definition is one
// line of `def`, so it holds no line end.
constexpr char kTimeEnd = '\t';
constexpr char kLineEnd = '\n';

}  // namespace

std::vector<KeptDefinition> loadKeptDefinitions(TextScreen& screen) {
  auto bytes = readSessionFile(screen, std::string(kDefinitionsFile));
  return bytes ? parseKeptDefinitions(*bytes) : std::vector<KeptDefinition>{};
}

std::vector<KeptDefinition> parseKeptDefinitions(std::string_view bytes) {
  std::vector<KeptDefinition> definitions;
  while (!bytes.empty()) {
    std::string_view line = takeLine(bytes);
    std::size_t tab = line.find(kTimeEnd);
    if (tab == std::string_view::npos || tab == 0) continue;
    definitions.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
  }
  return definitions;
}

void keepDefinition(TextScreen& screen, const KeptDefinition& definition) {
  std::string line = definition.time;
  line += kTimeEnd;
  line += definition.text;
  line += kLineEnd;
  appendToSessionFile(screen, std::string(kDefinitionsFile), line);
}

}  // namespace vanto
