#include "store/old_session_import.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "files/program_log.h"
#include "files/record_format.h"
#include "files/regular_file.h"
#include "store/folder_files.h"
#include "store/logged_runs.h"
#include "store/old_definitions.h"
#include "store/old_history.h"
#include "store/old_marks.h"
#include "store/old_records.h"
#include "store/old_session_files.h"
#include "store/old_statement_log.h"
#include "store/working_folders.h"
#include "text/failure.h"

namespace vanto {

namespace {

constexpr std::string_view kProblemFile = "def";
constexpr std::array<std::string_view, 9> kOldNames{
    kHistoryFolder, kOldDefinitionsFile, kOldStatementLogFile, kOldMarksFile,  kProblemFile,
    kResponsesFile, kIdeasFile,          kSuggestionsFile,     kProgramLogFile};

// restate's lines of the old statements file and of a log written in the folder itself.
std::vector<LogEntry> restateLines(const std::filesystem::path& folder) {
  std::vector<LogEntry> lines;
  if (auto old = readSessionFile(folder / kOldStatementLogFile)) lines = parseOldStatementLog(*old);
  if (auto log = readSessionFile(folder / kProgramLogFile)) {
    for (LogEntry& entry : parseProgramLog(*log)) {
      if (entry.program == LoggingProgram::Restate) lines.push_back(std::move(entry));
    }
  }
  return lines;
}

void addRecords(SessionStore& store, int problem, RunId run, ItemKind kind, std::string_view time,
                const std::vector<std::string>& texts) {
  std::int64_t place = 0;
  for (const std::string& text : texts) store.addItem(problem, run, kind, place++, time, text);
}

}  // namespace

bool holdsOldSession(const std::filesystem::path& folder) {
  for (std::string_view name : kOldNames) {
    struct stat status {};
    if (::lstat((folder / name).c_str(), &status) == 0) return true;
  }
  return false;
}

int importOldSession(SessionStore& store, const std::filesystem::path& folder,
                     std::string_view now) {
  // A `def` that cannot be copied is refused before anything is made.
  if (OpenedFile def = openRegularFile(folder / kProblemFile, O_RDONLY);
      !def.file.isOpen() && def.error != ENOENT) {
    throw Failure(errorFromErrno(def.error), (folder / kProblemFile).string());
  }
  std::vector<StoredDefinition> definitions;
  if (auto bytes = readSessionFile(folder / kOldDefinitionsFile)) {
    definitions = parseOldDefinitions(*bytes);
  }
  std::vector<LogEntry> statements = restateLines(folder);
  std::vector<RecordRun> recordRuns = loadRecordRuns(folder);
  std::vector<std::pair<std::string, MarkFlags>> marks;
  if (auto bytes = readSessionFile(folder / kOldMarksFile)) marks = parseOldMarks(*bytes);

  Transaction transaction(store.database());
  int problem = store.addProblem(now);
  for (const StoredDefinition& definition : definitions) {
    store.addItem(problem, 0, ItemKind::Definition, 0, definition.time, definition.text);
  }
  addLoggedRuns(store, problem, statements);
  for (const RecordRun& records : recordRuns) {
    RunId ideas =
        store.addRun(problem, nameOf(LoggingProgram::Ideagen), records.saved, records.name);
    addRecords(store, problem, ideas, ItemKind::Suggestion, records.saved, records.suggestions);
    addRecords(store, problem, ideas, ItemKind::Choice, records.saved, records.choices);
    addRecords(store, problem, ideas, ItemKind::Idea, records.saved, records.ideas);
  }
  for (const auto& [text, flags] : marks) {
    Statement mark(
        store.database(),
        "UPDATE entries SET practical = ?, effective = ? WHERE problem = ? AND text = ?");
    mark.bind(1, flags.practical ? 1 : 0).bind(2, flags.effective ? 1 : 0).bind(3, problem);
    mark.bind(4, std::string_view(text)).run();
    // A mark of a text no run holds is kept all the same, for a text that comes again.
    if (store.database().changes() == 0) store.addLooseMark(problem, text, flags);
  }
  prepareWorkingFolder(problem);
  copyFolderFile(folder / kProblemFile, workingFolder(problem) / kProblemFile);
  transaction.commit();
  return problem;
}

}  // namespace vanto
