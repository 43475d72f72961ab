#include "idea_marks.h"

#include "files/file_replacement.h"
#include "session_files.h"
#include "text/printable_text.h"

namespace vanto {

namespace {

// A line of marks.txt: the flags ("P", "E" or "PE"), a tab, the text.
constexpr char kPracticalFlag = 'P';
constexpr char kEffectiveFlag = 'E';
constexpr char kFlagsEnd = '\t';
// What a line holds besides its text: two flags, the tab and the line end.
constexpr std::size_t kLongestLineFrame = 4;

}  // namespace

IdeaMarks IdeaMarks::load(TextScreen& screen) {
  auto bytes = readSessionFile(screen, std::string(kMarksFile));
  return bytes ? parse(*bytes) : IdeaMarks{};
}

IdeaMarks IdeaMarks::parse(std::string_view rest) {
  IdeaMarks marks;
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
    if (!readable || text.empty() || flags == MarkFlags{} || marks.index_.contains(text)) continue;
    auto entry = marks.entries_.insert(marks.entries_.end(), {std::string(text), flags});
    marks.index_.emplace(entry->text, entry);
    marks.textBytes_ += text.size();
  }
  return marks;
}

MarkFlags IdeaMarks::flagsOf(std::string_view text) const {
  auto found = index_.find(text);
  return found == index_.end() ? MarkFlags{} : found->second->flags;
}

MarkFlags IdeaMarks::toggle(std::string_view text, Mark mark) {
  auto found = index_.find(text);
  std::list<Entry>::iterator entry;
  if (found == index_.end()) {
    entry = entries_.insert(entries_.end(), {std::string(text), {}});
    index_.emplace(entry->text, entry);
    textBytes_ += text.size();
  } else {
    entry = found->second;
  }
  bool& flag = mark == Mark::Practical ? entry->flags.practical : entry->flags.effective;
  flag = !flag;
  MarkFlags flags = entry->flags;
  if (flags == MarkFlags{}) {
    textBytes_ -= entry->text.size();
    index_.erase(entry->text);
    entries_.erase(entry);
  }
  return flags;
}

void IdeaMarks::save() const {
  std::string marks;
  marks.reserve(textBytes_ + entries_.size() * kLongestLineFrame);
  for (const Entry& entry : entries_) {
    if (entry.flags.practical) marks += kPracticalFlag;
    if (entry.flags.effective) marks += kEffectiveFlag;
    marks += kFlagsEnd;
    marks += entry.text;
    marks += '\n';
  }
  replaceFile(std::string(kMarksFile), marks);
}

void IdeaMarks::saveShortlist(const std::vector<std::string_view>& shortlist) {
  std::size_t bytes = 0;
  for (std::string_view text : shortlist) bytes += text.size() + 1;
  std::string list;
  list.reserve(bytes);
  for (std::string_view text : shortlist) {
    list += text;
    list += '\n';
  }
  replaceFile(std::string(kShortlistFile), list);
}

}  // namespace vanto
