// Every problem definition the menu has seen, with the time it saw it, kept in definitions.txt,
// so that one restate run cannot lose the definition of the one before.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"

namespace vanto {

inline constexpr std::string_view kDefinitionsFile = "definitions.txt";

struct KeptDefinition {
  std::string time;  // YYYY-MM-DD HH:MM:SS
  std::string text;
  friend bool operator==(const KeptDefinition&, const KeptDefinition&) = default;
};

// The definitions of definitions.txt, oldest first; none when it does not exist.
std::vector<KeptDefinition> loadKeptDefinitions(TextScreen& screen);
// The definitions of the file's bytes; a line it cannot read is left out.
std::vector<KeptDefinition> parseKeptDefinitions(std::string_view bytes);
// Adds one at the end of definitions.txt.
void keepDefinition(TextScreen& screen, const KeptDefinition& definition);

}  // namespace vanto
