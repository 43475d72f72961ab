#include "store/old_records.h"

#include <array>
#include <filesystem>

#include "files/record_format.h"
#include "store/old_history.h"
#include "store/old_session_files.h"
#include "text/printable_text.h"

namespace vanto {

namespace {

using RunBytes = std::array<std::string, kRecordFiles.size()>;

std::vector<std::string> RecordRun::*recordsOf(RecordFile file) {
  switch (file) {
    case RecordFile::Responses:
      return &RecordRun::choices;
    case RecordFile::Ideas:
      return &RecordRun::ideas;
    case RecordFile::Suggestions:
      return &RecordRun::suggestions;
  }
  return &RecordRun::ideas;
}

RunBytes bytesOf(const std::filesystem::path& folder) {
  RunBytes bytes;
  for (std::size_t i = 0; i < kRecordFiles.size(); ++i) {
    bytes[i] = readSessionFile(folder / recordFileName(kRecordFiles[i])).value_or(std::string{});
  }
  return bytes;
}

// The run's records; those it holds of a copy it was written over (if any) are not its own.
RecordRun runOf(HistoryRun where, const RunBytes& bytes, const RunBytes* copyBefore) {
  RecordRun run{std::move(where.name), std::move(where.saved), {}, {}, {}};
  for (std::size_t i = 0; i < kRecordFiles.size(); ++i) {
    std::string_view own = bytes[i];
    if (copyBefore) own = own.substr(0, recordsWrittenOver(own, (*copyBefore)[i]) * kRecordLength);
    run.*recordsOf(kRecordFiles[i]) = recordTexts(own);
  }
  return run;
}

}  // namespace

std::vector<std::string> recordTexts(std::string_view bytes) {
  std::vector<std::string> texts;
  texts.reserve(bytes.size() / kRecordLength);
  for (; bytes.size() >= kRecordLength; bytes.remove_prefix(kRecordLength)) {
    texts.emplace_back(withoutTrailingBlanks(bytes.substr(0, kRecordLength)));
  }
  return texts;
}

std::size_t recordsWrittenOver(std::string_view bytes, std::string_view before) {
  std::size_t count = bytes.size() / kRecordLength;
  if (count > before.size() / kRecordLength) return count;
  auto recordAt = [](std::string_view file, std::size_t n) {
    return file.substr((n - 1) * kRecordLength, kRecordLength);
  };
  while (count > 0 && recordAt(bytes, count) == recordAt(before, count)) --count;
  return count;
}

std::vector<RecordRun> loadRecordRuns(const std::filesystem::path& folder) {
  std::vector<RecordRun> runs;
  // The bytes of the latest run, kept only while it is a copy the next run may repeat.
  RunBytes copy;
  bool afterCopy = false;
  auto add = [&](HistoryRun where, const std::filesystem::path& from) {
    bool whole = where.whole;
    RunBytes bytes = bytesOf(from);
    RecordRun run = runOf(std::move(where), bytes, afterCopy ? &copy : nullptr);
    if (!run.empty()) runs.push_back(std::move(run));
    afterCopy = !whole;
    if (afterCopy) copy = std::move(bytes);
  };
  const std::filesystem::path history = folder / kHistoryFolder;
  for (HistoryRun& where : historyRuns(history)) {
    std::filesystem::path from = history / where.name;
    add(std::move(where), from);
  }
  // The files in use were written over the latest copy, if that is what history/ ends with.
  add(HistoryRun{"", true, ""}, folder);
  return runs;
}

}  // namespace vanto
