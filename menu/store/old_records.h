// The records idea runs left in a session folder of the layout from before the store: the runs in
// history/ and the files in use, each run's records once.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vanto {

// One run's records in the order stored, as their bytes without the padding.
struct RecordRun {
  std::string name;   // the history folder; empty for the files in use
  std::string saved;  // when it went into history/, YYYY-MM-DD HH:MM:SS; empty when unknown
  std::vector<std::string> choices;
  std::vector<std::string> ideas;
  std::vector<std::string> suggestions;

  bool empty() const { return choices.empty() && ideas.empty() && suggestions.empty(); }
};

// The records of a file's bytes without their padding; a short tail, which is no whole record,
// is left out.
std::vector<std::string> recordTexts(std::string_view bytes);

// How many of the records in bytes a run wrote, when it wrote them over the file an earlier menu
// copied (before): ideagen writes from record 1, so those past the last one that differs from
// the copy are the copy's own.
std::size_t recordsWrittenOver(std::string_view bytes, std::string_view before);

// The runs of the folder's history/, oldest first, then its files in use; runs that hold no
// record of their own are left out.
std::vector<RecordRun> loadRecordRuns(const std::filesystem::path& folder);

}  // namespace vanto
