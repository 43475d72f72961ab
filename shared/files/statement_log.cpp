#include "files/statement_log.h"

#include <fcntl.h>

#include "files/file_descriptor.h"
#include "files/regular_file.h"
#include "text/printable_text.h"
#include "text/time_stamp.h"

namespace vanto {

namespace {

// A line: the run's time, a tab, the kind, a tab, the text, a line feed. Typed texts hold no tab
// or line end, so the first two tabs split the line.
constexpr char kFieldEnd = '\t';
constexpr char kLineEnd = '\n';
constexpr std::string_view kTypedName = "typed";
constexpr std::string_view kKeptName = "kept";

std::string_view nameOf(StatementKind kind) {
  return kind == StatementKind::Typed ? kTypedName : kKeptName;
}

}  // namespace

StatementLog::StatementLog(std::chrono::system_clock::time_point runStart)
    : runTime_(preciseTimeStamp(runStart)) {}

bool StatementLog::append(StatementKind kind, std::string_view text) const {
  std::string line = runTime_;
  line += kFieldEnd;
  line += nameOf(kind);
  line += kFieldEnd;
  line += text;
  line += kLineEnd;
  OpenedFile opened = openRegularFile(kStatementLogFile, O_WRONLY | O_APPEND | O_CREAT);
  if (!opened.file.isOpen()) return false;
  bool written = writeAll(opened.file.get(), line) == kWrittenInFull;
  return opened.file.close() == 0 && written;
}

std::vector<LoggedStatement> parseStatementLog(std::string_view bytes) {
  std::vector<LoggedStatement> lines;
  while (!bytes.empty()) {
    std::string_view line = takeLine(bytes);
    std::size_t timeEnd = line.find(kFieldEnd);
    if (timeEnd == std::string_view::npos || timeEnd == 0) continue;
    std::size_t kindEnd = line.find(kFieldEnd, timeEnd + 1);
    if (kindEnd == std::string_view::npos) continue;
    std::string_view kind = line.substr(timeEnd + 1, kindEnd - timeEnd - 1);
    if (kind != kTypedName && kind != kKeptName) continue;
    lines.push_back({std::string(line.substr(0, timeEnd)),
                     kind == kTypedName ? StatementKind::Typed : StatementKind::Kept,
                     std::string(line.substr(kindEnd + 1))});
  }
  return lines;
}

}  // namespace vanto
