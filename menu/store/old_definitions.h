// The definitions file of a session folder from before the store: every definition the menu saw,
// with the time it saw it, read once when the folder is taken into the store.
#pragma once

#include <string_view>
#include <vector>

#include "store/session_store.h"

namespace vanto {

inline constexpr std::string_view kOldDefinitionsFile = "definitions.txt";

// The definitions of the file's bytes, oldest first; a line it cannot read is left out.
std::vector<StoredDefinition> parseOldDefinitions(std::string_view bytes);

}  // namespace vanto
