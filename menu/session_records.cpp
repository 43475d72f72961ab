#include "session_records.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "files/record_format.h"
#include "session_files.h"
#include "session_history.h"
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

RunBytes bytesOf(TextScreen& screen, const std::filesystem::path& folder) {
  RunBytes bytes;
  for (std::size_t i = 0; i < kRecordFiles.size(); ++i) {
    bytes[i] =
        readSessionFile(screen, folder / recordFileName(kRecordFiles[i])).value_or(std::string{});
  }
  return bytes;
}

// The run's records; those it holds of a copy it was written over (if any) are not its own.
RecordRun runOf(HistoryRun where, const RunBytes& bytes, const RunBytes* copyBefore,
                TextEncoding encoding) {
  RecordRun run{std::move(where.name), std::move(where.saved), {}, {}, {}};
  for (std::size_t i = 0; i < kRecordFiles.size(); ++i) {
    std::string_view own = bytes[i];
    if (copyBefore) own = own.substr(0, recordsWrittenOver(own, (*copyBefore)[i]) * kRecordLength);
    run.*recordsOf(kRecordFiles[i]) = recordTexts(own, encoding);
  }
  return run;
}

}  // namespace

std::vector<std::string> recordTexts(std::string_view bytes, TextEncoding encoding) {
  std::vector<std::string> texts;
  texts.reserve(bytes.size() / kRecordLength);
  for (; bytes.size() >= kRecordLength; bytes.remove_prefix(kRecordLength)) {
    std::string_view text = withoutTrailingBlanks(bytes.substr(0, kRecordLength));
    // A choice of the word panel starts with the blanks that set its words apart; the menu
    // lists, marks and reports the words alone.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    texts.push_back(printableText(text, encoding));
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

std::vector<RecordRun> loadRecordRuns(TextScreen& screen) {
  std::vector<RecordRun> runs;
  // The bytes of the latest run, kept only while it is a copy the next run may repeat.
  RunBytes copy;
  bool afterCopy = false;
  auto add = [&](HistoryRun where, const std::filesystem::path& folder) {
    bool whole = where.whole;
    RunBytes bytes = bytesOf(screen, folder);
    RecordRun run =
        runOf(std::move(where), bytes, afterCopy ? &copy : nullptr, screen.textEncoding());
    if (!run.empty()) runs.push_back(std::move(run));
    afterCopy = !whole;
    if (afterCopy) copy = std::move(bytes);
  };
  for (HistoryRun& where : historyRuns(screen)) {
    std::filesystem::path folder = std::filesystem::path(kHistoryFolder) / where.name;
    add(std::move(where), folder);
  }
  // The files in use were written over the latest copy, if that is what history/ ends with.
  add(HistoryRun{"", true, ""}, ".");
  return runs;
}

}  // namespace vanto
