// Which ideas and choices the user has marked practical and which effective, kept in marks.txt
// by text; those marked both are the shortlist, kept in shortlist.txt.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/text_screen.h"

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
  IdeaMarks() = default;
  // The entries point into one another, so a copy would point into the original.
  IdeaMarks(const IdeaMarks&) = delete;
  IdeaMarks& operator=(const IdeaMarks&) = delete;
  IdeaMarks(IdeaMarks&&) = default;
  IdeaMarks& operator=(IdeaMarks&&) = default;

  // The marks of marks.txt; none when it does not exist. Lines it cannot read are skipped.
  static IdeaMarks load(TextScreen& screen);
  // The marks of marks.txt's bytes.
  static IdeaMarks parse(std::string_view bytes);

  MarkFlags flagsOf(std::string_view text) const;
  // Gives the text's flags after the change.
  MarkFlags toggle(std::string_view text, Mark mark);

  // Rewrites marks.txt with every mark held (also of texts not listed now, so none is lost).
  void save() const;
  // Rewrites shortlist.txt with the texts, one a line.
  static void saveShortlist(const std::vector<std::string_view>& shortlist);

 private:
  struct Entry {
    std::string text;
    MarkFlags flags;
  };
  // In the order first marked, none without a flag; the index finds an entry by its text.
  std::list<Entry> entries_;
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
  std::size_t textBytes_ = 0;  // of all the texts, so that a save makes its lines in one piece
};

}  // namespace vanto
