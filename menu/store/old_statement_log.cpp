#include "store/old_statement_log.h"

#include "text/printable_text.h"

namespace vanto {

namespace {

// A line: the run's time, a tab, the kind, a tab, the text, a line feed.
constexpr char kFieldEnd = '\t';
constexpr std::string_view kTypedName = "typed";
constexpr std::string_view kKeptName = "kept";

}  // namespace

std::vector<LogEntry> parseOldStatementLog(std::string_view bytes) {
  std::vector<LogEntry> entries;
  while (!bytes.empty()) {
    std::string_view line = takeLine(bytes);
    std::size_t timeEnd = line.find(kFieldEnd);
    if (timeEnd == std::string_view::npos || timeEnd == 0) continue;
    std::size_t kindEnd = line.find(kFieldEnd, timeEnd + 1);
    if (kindEnd == std::string_view::npos) continue;
    std::string_view kind = line.substr(timeEnd + 1, kindEnd - timeEnd - 1);
    if (kind != kTypedName && kind != kKeptName) continue;
    entries.push_back({std::string(line.substr(0, timeEnd)), LoggingProgram::Restate,
                       kind == kTypedName ? LogKind::Statement : LogKind::Kept,
                       std::string(line.substr(kindEnd + 1))});
  }
  return entries;
}

}  // namespace vanto
