// The runs of ideagen kept under history/. Before each run the menu moves y, i and c into a new
// folder there, so that a folder holds one whole run and ideagen starts on empty files. Folders
// an earlier menu made hold copies instead, each of them over the runs before it.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"

namespace vanto {

inline constexpr std::string_view kHistoryFolder = "history";

struct HistoryRun {
  std::string name;  // the folder's name: run-YYYYMMDD-HHMMSS, or YYYYMMDD-HHMMSS for a copy
  // False for a copy: ideagen wrote its run over the records of the runs before.
  bool whole;
  // When it was put there, YYYY-MM-DD HH:MM:SS; empty when the name does not tell.
  std::string saved;
};

// The folders of history/, oldest first.
std::vector<HistoryRun> historyRuns(TextScreen& screen);

// Moves y, i and c, those that hold anything, into history/run-<stamp of now> (with -2, -3, ...
// when that folder exists); moves nothing when none holds anything. Gives the folder made.
std::optional<std::filesystem::path> moveRecordsToHistory(
    TextScreen& screen, std::chrono::system_clock::time_point now);

}  // namespace vanto
