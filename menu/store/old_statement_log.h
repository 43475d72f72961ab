// The statements file of a session folder from before the programs' log: restate's typed
// statements and kept restatements, read once when the folder's files are taken into the store.
#pragma once

#include <string_view>
#include <vector>

#include "files/program_log.h"

namespace vanto {

inline constexpr std::string_view kOldStatementLogFile = "statements.txt";

// The lines of the file's bytes as entries of restate's log, in their order; a line it cannot
// read is left out.
std::vector<LogEntry> parseOldStatementLog(std::string_view bytes);

}  // namespace vanto
