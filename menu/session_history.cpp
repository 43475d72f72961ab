#include "session_history.h"

#include <algorithm>
#include <tuple>

#include "file_replacement.h"
#include "record_format.h"
#include "session_files.h"
#include "time_stamp.h"

namespace vanto {

namespace {

// "20261222-153012" is the stamp's length; a suffix "-2", "-3", ... follows it when one second
// saw more than one copy.
constexpr std::size_t kStampLength = 15;
constexpr char kSuffixMark = '-';
constexpr int kFirstSuffix = 2;

// Runs sort by stamp, then by suffix as a number, so that "-10" comes after "-9".
std::tuple<std::string_view, unsigned long, std::string_view> sortKey(std::string_view name) {
  if (name.size() > kStampLength + 1 && name[kStampLength] == kSuffixMark) {
    std::string_view suffix = name.substr(kStampLength + 1);
    if (std::all_of(suffix.begin(), suffix.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        suffix.size() < std::numeric_limits<unsigned long>::digits10) {
      return {name.substr(0, kStampLength), std::stoul(std::string(suffix)), name};
    }
  }
  return {name, 0, name};
}

std::string contentOf(TextScreen& screen, const std::filesystem::path& path) {
  return readOptionalFile(screen, path).value_or(std::string{});
}

}  // namespace

std::vector<std::string> historyRuns(TextScreen& screen) {
  std::vector<std::string> names = subfolderNames(screen, kHistoryFolder);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return sortKey(a) < sortKey(b); });
  return names;
}

std::optional<std::filesystem::path> saveRecordsToHistory(
    TextScreen& screen, std::chrono::system_clock::time_point now) {
  std::vector<std::string> contents;
  for (RecordFile file : kRecordFiles) contents.push_back(contentOf(screen, recordFileName(file)));
  if (std::all_of(contents.begin(), contents.end(), [](const auto& c) { return c.empty(); })) {
    return std::nullopt;
  }

  const std::filesystem::path history(kHistoryFolder);
  std::vector<std::string> runs = historyRuns(screen);
  if (!runs.empty()) {
    bool unchanged = true;
    for (std::size_t i = 0; i < kRecordFiles.size(); ++i) {
      unchanged =
          unchanged &&
          contentOf(screen, history / runs.back() / recordFileName(kRecordFiles[i])) == contents[i];
    }
    if (unchanged) return std::nullopt;
  }

  makeFolder(screen, history);
  const std::string stamp = fileTimeStamp(now);
  std::filesystem::path folder = history / stamp;
  for (int suffix = kFirstSuffix; !makeFolder(screen, folder); ++suffix) {
    folder = history / (stamp + kSuffixMark + std::to_string(suffix));
  }
  for (std::size_t i = 0; i < kRecordFiles.size(); ++i) {
    if (!contents[i].empty()) {
      replaceFile(screen, folder / recordFileName(kRecordFiles[i]), contents[i]);
    }
  }
  return folder;
}

}  // namespace vanto
