#include "store/old_history.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "store/old_session_files.h"
#include "text/printable_text.h"

namespace vanto {

namespace {

// "20261222-153012" is the stamp's length; a suffix "-2", "-3", ... follows it when one second
// saw more than one run.
constexpr std::size_t kStampLength = 15;
constexpr std::string_view kWholeRunPrefix = "run-";
constexpr char kSuffixMark = '-';

// Runs sort by stamp, then by suffix as a number, so that "-10" comes after "-9"; a copy made
// in the same second as a whole run came before it.
std::tuple<std::string_view, unsigned long, bool, std::string_view> sortKey(const HistoryRun& run) {
  std::string_view name = run.name;
  if (run.whole) name.remove_prefix(kWholeRunPrefix.size());
  unsigned long suffix = 0;
  std::string_view stamp = name;
  if (name.size() > kStampLength + 1 && name[kStampLength] == kSuffixMark) {
    std::string_view digits = name.substr(kStampLength + 1);
    if (allDigits(digits) && digits.size() < std::numeric_limits<unsigned long>::digits10) {
      stamp = name.substr(0, kStampLength);
      suffix = std::stoul(std::string(digits));
    }
  }
  return {stamp, suffix, run.whole, run.name};
}

// "20261222-153012" as "2026-12-22 15:30:12": each piece of the stamp, and what goes before it.
struct StampPiece {
  std::size_t start;
  std::size_t length;
  std::string_view lead;
};
constexpr StampPiece kStampPieces[] = {{0, 4, ""},  {4, 2, "-"},  {6, 2, "-"},
                                       {9, 2, " "}, {11, 2, ":"}, {13, 2, ":"}};
constexpr std::size_t kDateLength = 8;

// Empty for a name that holds no stamp.
std::string savedTime(std::string_view name) {
  if (name.size() < kStampLength || name[kDateLength] != kSuffixMark) return {};
  std::string time;
  for (const StampPiece& piece : kStampPieces) {
    std::string_view digits = name.substr(piece.start, piece.length);
    if (!allDigits(digits)) return {};
    time += piece.lead;
    time += digits;
  }
  return time;
}

}  // namespace

std::vector<HistoryRun> historyRuns(const std::filesystem::path& history) {
  std::vector<HistoryRun> runs;
  for (std::string& name : subfolderNames(history)) {
    bool whole = name.starts_with(kWholeRunPrefix);
    std::string saved =
        savedTime(std::string_view(name).substr(whole ? kWholeRunPrefix.size() : 0));
    runs.push_back({std::move(name), whole, std::move(saved)});
  }
  std::sort(runs.begin(), runs.end(),
            [](const HistoryRun& a, const HistoryRun& b) { return sortKey(a) < sortKey(b); });
  return runs;
}

}  // namespace vanto
