// Which ideas the user has marked practical and which effective, kept in marks.txt by idea text;
// the ideas marked both are the shortlist, kept in shortlist.txt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text_screen.h"

namespace vanto {

inline constexpr std::string_view kMarksFile = "marks.txt";
inline constexpr std::string_view kShortlistFile = "shortlist.txt";

enum class Mark { Practical, Effective };

struct MarkFlags {
  bool practical = false;
  bool effective = false;

  bool both() const { return practical && effective; }
  friend bool operator==(const MarkFlags&, const MarkFlags&) = default;
};

class IdeaMarks {
 public:
  // The marks of marks.txt; none when it does not exist. Lines it cannot read are skipped.
  static IdeaMarks load(TextScreen& screen);

  MarkFlags flagsOf(std::string_view idea) const;
  void toggle(std::string_view idea, Mark mark);
  // The ideas, in their order, that are marked both practical and effective.
  std::vector<std::string> shortlist(const std::vector<std::string>& ideas) const;

  // Rewrites marks.txt with every mark held (also of ideas not listed now, so none is lost) and
  // shortlist.txt with the shortlist of the ideas.
  void save(TextScreen& screen, const std::vector<std::string>& ideas) const;

 private:
  struct Entry {
    std::string idea;
    MarkFlags flags;
  };
  std::vector<Entry> entries_;  // in the order first marked, none without a flag
};

}  // namespace vanto
