#include "files/program_log.h"

#include <fcntl.h>

#include <array>
#include <optional>

#include "files/file_descriptor.h"
#include "files/regular_file.h"
#include "text/named_values.h"
#include "text/printable_text.h"
#include "text/time_stamp.h"

namespace vanto {

namespace {

// A line: the run's time, the program, the kind and the text, split by tabs, then a line feed.
// Typed texts hold no line end, and the first three tabs split the line whatever the text holds.
constexpr char kFieldEnd = '\t';
constexpr char kLineEnd = '\n';

constexpr std::array<Named<LoggingProgram>, 2> kProgramNames{{
    {LoggingProgram::Restate, "restate"},
    {LoggingProgram::Ideagen, "ideagen"},
}};

constexpr std::array<Named<LogKind>, 5> kKindNames{{
    {LogKind::Statement, "statement"},
    {LogKind::Kept, "kept"},
    {LogKind::Definition, "definition"},
    {LogKind::Refused, "refused"},
    {LogKind::Choice, "choice"},
}};

// The field up to the next tab, taken off the front; none when no tab is left.
std::optional<std::string_view> takeField(std::string_view& line) {
  std::size_t end = line.find(kFieldEnd);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view field = line.substr(0, end);
  line.remove_prefix(end + 1);
  return field;
}

}  // namespace

std::string_view nameOf(LoggingProgram program) {
  return nameOf(kProgramNames, program);
}

ProgramLog::ProgramLog(LoggingProgram program, std::chrono::system_clock::time_point runStart)
    : linePrefix_(preciseTimeStamp(runStart)) {
  linePrefix_ += kFieldEnd;
  linePrefix_ += nameOf(program);
  linePrefix_ += kFieldEnd;
}

bool ProgramLog::append(LogKind kind, std::string_view text) const {
  std::string line = linePrefix_;
  line += nameOf(kKindNames, kind);
  line += kFieldEnd;
  line += text;
  line += kLineEnd;
  OpenedFile opened = openRegularFile(kProgramLogFile, O_WRONLY | O_APPEND | O_CREAT, 0600);
  if (!opened.file.isOpen()) return false;
  bool written = writeAll(opened.file.get(), line) == kWrittenInFull;
  return opened.file.close() == 0 && written;
}

std::vector<LogEntry> parseProgramLog(std::string_view bytes) {
  std::vector<LogEntry> entries;
  while (!bytes.empty()) {
    // A last line without its line feed was cut short by a failed write: its text may be too.
    bool whole = bytes.find(kLineEnd) != std::string_view::npos;
    std::string_view line = takeLine(bytes);
    if (!whole) break;
    // A line ending edited into CR LF: typed texts hold no CR.
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::optional<std::string_view> time = takeField(line);
    std::optional<std::string_view> program = takeField(line);
    std::optional<std::string_view> kind = takeField(line);
    if (!kind || time->empty()) continue;
    std::optional<LoggingProgram> programValue = valueOf(kProgramNames, *program);
    std::optional<LogKind> kindValue = valueOf(kKindNames, *kind);
    if (!programValue || !kindValue) continue;
    entries.push_back({std::string(*time), *programValue, *kindValue, std::string(line)});
  }
  return entries;
}

}  // namespace vanto
