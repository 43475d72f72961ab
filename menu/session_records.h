// The records idea runs left in the session folder: the files in use and the copies in history/.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record_format.h"
#include "text_screen.h"

namespace vanto {

// One run's records in the order stored, printable and without their padding.
struct RecordRun {
  std::string name;  // the history folder; empty for the files in use
  std::vector<std::string> responses;
  std::vector<std::string> ideas;
  std::vector<std::string> suggestions;
};

// The records of a file's bytes; a short tail, which is no whole record, is left out.
std::vector<std::string> recordTexts(std::string_view bytes);

// The history copies, oldest first, then the files in use.
std::vector<RecordRun> loadRecordRuns(TextScreen& screen);

// Every idea of the runs, oldest first, each text once; blank records are no ideas.
std::vector<std::string> distinctIdeas(const std::vector<RecordRun>& runs);

}  // namespace vanto
