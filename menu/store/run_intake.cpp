#include "store/run_intake.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "files/program_log.h"
#include "files/record_format.h"
#include "store/folder_files.h"
#include "store/item_kind.h"
#include "store/logged_runs.h"
#include "store/old_records.h"

namespace vanto {

namespace {

struct InFolder {
  std::filesystem::path path;
  std::optional<FolderFile> file;
  bool taken = false;
};

// The records of the file, and a cut-short last one too: what a killed ideagen left is kept.
std::vector<std::string> recordsOf(std::string_view bytes) {
  std::vector<std::string> records = recordTexts(bytes);
  std::string_view tail = bytes.substr(records.size() * kRecordLength);
  if (!tail.empty()) records.emplace_back(tail.substr(0, tail.find_last_not_of(' ') + 1));
  return records;
}

void note(const IntakeProbe& probe, IntakeStep step) {
  if (probe) probe(step);
}

}  // namespace

bool takeInRun(SessionStore& store, int problem, const std::filesystem::path& folder,
               std::string_view fallbackTime, const IntakeProbe& probe) {
  std::array<InFolder, kRecordFiles.size() + 1> files;
  for (std::size_t i = 0; i < kRecordFiles.size(); ++i) {
    files[i].path = folder / recordFileName(kRecordFiles[i]);
  }
  InFolder& log = files.back();
  log.path = folder / kProgramLogFile;
  bool anythingNew = false;
  for (InFolder& in : files) {
    in.file = readFolderFile(in.path, kIntakeFileLimit);
    in.taken = in.file && store.wasTaken(in.file->identity);
    anythingNew = anythingNew || (in.file && !in.taken);
  }
  note(probe, IntakeStep::FilesRead);

  if (anythingNew) {
    Transaction transaction(store.database());
    note(probe, IntakeStep::TransactionOpen);
    LoggedRuns logged;
    if (log.file && !log.taken) {
      logged = addLoggedRuns(store, problem, parseProgramLog(log.file->bytes));
    }
    RunId firstRun = logged.first;
    RunId ideagenRun = logged.lastIdeagen;
    bool records = false;
    for (std::size_t i = 0; i < kRecordFiles.size(); ++i) {
      records = records || (files[i].file && !files[i].taken && !files[i].file->bytes.empty());
    }
    if (records) {
      // The records belong to the ideagen run the log names; one that logged nothing is a run
      // of its own.
      if (ideagenRun == 0) {
        ideagenRun = store.addRun(problem, nameOf(LoggingProgram::Ideagen), fallbackTime);
      }
      if (firstRun == 0) firstRun = ideagenRun;
      Statement started(store.database(), "SELECT started FROM runs WHERE id = ?");
      started.bind(1, ideagenRun).step();
      std::string time = started.text(0);
      for (std::size_t i = 0; i < kRecordFiles.size(); ++i) {
        if (!files[i].file || files[i].taken) continue;
        std::int64_t place = 0;
        for (const std::string& text : recordsOf(files[i].file->bytes)) {
          store.addItem(problem, ideagenRun, itemKindOf(kRecordFiles[i]), place++, time, text);
        }
      }
    }
    note(probe, IntakeStep::RecordsAdded);
    for (const InFolder& in : files) {
      if (in.file && !in.taken) store.recordTaken(in.file->identity, firstRun);
    }
    transaction.commit();
    note(probe, IntakeStep::Committed);
  }
  for (const InFolder& in : files) {
    if (!in.file) continue;
    removeFolderFile(in.path);
    note(probe, IntakeStep::FileRemoved);
  }
  return anythingNew;
}

}  // namespace vanto
