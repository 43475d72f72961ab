// The records idea runs left in the session folder: the runs in history/ and the files in use,
// each run's records once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"
#include "files/record_format.h"

namespace vanto {

// One run's records in the order stored, printable and without their padding.
struct RecordRun {
  std::string name;   // the history folder; empty for the files in use
  std::string saved;  // when it went into history/, YYYY-MM-DD HH:MM:SS; empty when unknown
  std::vector<std::string> choices;
  std::vector<std::string> ideas;
  std::vector<std::string> suggestions;

  bool empty() const { return choices.empty() && ideas.empty() && suggestions.empty(); }
};

// The records of a file's bytes, printable in the encoding; a short tail, which is no whole
// record, is left out.
std::vector<std::string> recordTexts(std::string_view bytes, TextEncoding encoding);

// How many of the records in bytes a run wrote, when it wrote them over the file an earlier menu
// copied (before): ideagen writes from record 1, so those past the last one that differs from
// the copy are the copy's own.
std::size_t recordsWrittenOver(std::string_view bytes, std::string_view before);

// The runs of history/, oldest first, then the files in use; runs that hold no record of their
// own are left out.
std::vector<RecordRun> loadRecordRuns(TextScreen& screen);

}  // namespace vanto
