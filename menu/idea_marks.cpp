#include "idea_marks.h"

#include <algorithm>

#include "file_replacement.h"
#include "printable_text.h"
#include "session_files.h"

namespace vanto {

namespace {

// A line of marks.txt: the flags ("P", "E" or "PE"), a tab, the idea text.
constexpr char kPracticalFlag = 'P';
constexpr char kEffectiveFlag = 'E';
constexpr char kFlagsEnd = '\t';

}  // namespace

IdeaMarks IdeaMarks::load(TextScreen& screen) {
  IdeaMarks marks;
  auto bytes = readOptionalFile(screen, std::string(kMarksFile));
  if (!bytes) return marks;
  std::string_view rest = *bytes;
  while (!rest.empty()) {
    std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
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
    std::string idea(withoutTrailingBlanks(line.substr(tab + 1)));
    if (!readable || idea.empty() || flags == MarkFlags{} || marks.flagsOf(idea) != MarkFlags{})
      continue;
    marks.entries_.push_back({std::move(idea), flags});
  }
  return marks;
}

MarkFlags IdeaMarks::flagsOf(std::string_view idea) const {
  for (const Entry& entry : entries_) {
    if (entry.idea == idea) return entry.flags;
  }
  return {};
}

void IdeaMarks::toggle(std::string_view idea, Mark mark) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& entry) { return entry.idea == idea; });
  if (found == entries_.end()) found = entries_.insert(entries_.end(), {std::string(idea), {}});
  bool& flag = mark == Mark::Practical ? found->flags.practical : found->flags.effective;
  flag = !flag;
  if (found->flags == MarkFlags{}) entries_.erase(found);
}

std::vector<std::string> IdeaMarks::shortlist(const std::vector<std::string>& ideas) const {
  std::vector<std::string> chosen;
  for (const std::string& idea : ideas) {
    if (flagsOf(idea).both()) chosen.push_back(idea);
  }
  return chosen;
}

void IdeaMarks::save(TextScreen& screen, const std::vector<std::string>& ideas) const {
  std::string marks;
  for (const Entry& entry : entries_) {
    if (entry.flags.practical) marks += kPracticalFlag;
    if (entry.flags.effective) marks += kEffectiveFlag;
    marks += kFlagsEnd;
    marks += entry.idea;
    marks += '\n';
  }
  replaceFile(screen, std::string(kMarksFile), marks);

  std::string list;
  for (const std::string& idea : shortlist(ideas)) list += idea + '\n';
  replaceFile(screen, std::string(kShortlistFile), list);
}

}  // namespace vanto
