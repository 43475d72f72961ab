#include "store/old_marks.h"

#include <unordered_set>

#include "text/printable_text.h"

namespace vanto {

namespace {

// A line of marks.txt: the flags ("P", "E" or "PE"), a tab, the text.
constexpr char kPracticalFlag = 'P';
constexpr char kEffectiveFlag = 'E';
constexpr char kFlagsEnd = '\t';

}  // namespace

std::vector<std::pair<std::string, MarkFlags>> parseOldMarks(std::string_view rest) {
  std::vector<std::pair<std::string, MarkFlags>> marks;
  std::unordered_set<std::string_view> seen;
  while (!rest.empty()) {
    std::string_view line = takeLine(rest);
    if (line.ends_with('\r')) line.remove_suffix(1);

    std::size_t tab = line.find(kFlagsEnd);
    if (tab == std::string_view::npos) continue;
    MarkFlags flags;
    bool readable = true;
    for (char flag : line.substr(0, tab)) {
      if (flag == kPracticalFlag) {
        flags.practical = true;
      } else if (flag == kEffectiveFlag) {
        flags.effective = true;
      } else {
        readable = false;
      }
    }
    std::string_view text = withoutTrailingBlanks(line.substr(tab + 1));
    if (!readable || text.empty() || flags == MarkFlags{} || !seen.insert(text).second) continue;
    marks.emplace_back(std::string(text), flags);
  }
  return marks;
}

}  // namespace vanto
