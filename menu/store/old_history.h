// The runs of ideagen an earlier version of the menu kept under history/: before each run it moved
// y, i and c into a new folder there, so that a folder holds one whole run. Folders a still
// earlier menu made hold copies instead, each of them over the runs before it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
std::vector<HistoryRun> historyRuns(const std::filesystem::path& history);

}  // namespace vanto
