// The copies of the record files kept before each idea run: ideagen writes its records from
// number 1 every run, so without them the ideas of earlier runs would be overwritten.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_screen.h"

namespace vanto {

inline constexpr std::string_view kHistoryFolder = "history";

// Copies y, i and c, each when it holds anything, into history/<stamp of now> (history/<stamp>-2
// and so on when that folder exists). Copies nothing when none holds anything or all three equal
// the latest copy. Gives the folder written, if any.
std::optional<std::filesystem::path> saveRecordsToHistory(
    TextScreen& screen, std::chrono::system_clock::time_point now);

// The folders of history/, oldest first.
std::vector<std::string> historyRuns(TextScreen& screen);

}  // namespace vanto
