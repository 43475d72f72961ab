// The lines of the programs' log into the store: the lines of each run as one run of its
// program, in the order they came, whether a finished run's log or an old session's statements.
#pragma once

#include <vector>

#include "files/program_log.h"
#include "store/session_store.h"

namespace vanto {

struct LoggedRuns {
  RunId first = 0;        // 0 when there were no lines
  RunId lastIdeagen = 0;  // 0 when no line was ideagen's
};

LoggedRuns addLoggedRuns(SessionStore& store, int problem, const std::vector<LogEntry>& entries);

}  // namespace vanto
