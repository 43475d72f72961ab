#include "store/logged_runs.h"

#include <cstdint>
#include <string>

#include "store/item_kind.h"

namespace vanto {

LoggedRuns addLoggedRuns(SessionStore& store, int problem, const std::vector<LogEntry>& entries) {
  LoggedRuns runs;
  std::string runTime;
  LoggingProgram program = LoggingProgram::Restate;
  RunId run = 0;
  std::int64_t place = 0;
  for (const LogEntry& entry : entries) {
    if (run == 0 || entry.runTime != runTime || entry.program != program) {
      runTime = entry.runTime;
      program = entry.program;
      run = store.addRun(problem, nameOf(program), runTime);
      if (runs.first == 0) runs.first = run;
      if (program == LoggingProgram::Ideagen) runs.lastIdeagen = run;
    }
    store.addItem(problem, run, itemKindOf(entry.kind), place++, runTime, entry.text);
  }
  return runs;
}

}  // namespace vanto
