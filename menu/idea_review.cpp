#include "idea_review.h"

#include <algorithm>

#include "key.h"
#include "menu_frame.h"

namespace vanto {

namespace {

constexpr std::string_view kTitle = " Pick out the practical and the effective ideas";
constexpr Position kTitlePlace{4, 1};
constexpr std::string_view kColumnHeads = " P E  Idea";
constexpr Position kColumnHeadsPlace{6, 1};
constexpr int kFirstListRow = 7;
constexpr int kListRows = 14;
constexpr std::string_view kNoIdeas = " No ideas are stored yet: generate some first.";
constexpr Position kPlacePlace{22, 1};
constexpr std::string_view kPlaceLead = " Idea ";
constexpr std::string_view kPlaceOf = " of ";
constexpr std::string_view kShortlistLead = "    On the shortlist (P and E): ";
constexpr std::string_view kHelp =
    " P practical  E effective  Up Down PgUp PgDn Home End move  Enter or Esc: back";
constexpr Position kHelpPlace{24, 1};
constexpr char kUnmarked = '.';
constexpr char kPracticalShown = 'P';
constexpr char kEffectiveShown = 'E';

class IdeaReview {
 public:
  IdeaReview(TextScreen& screen, const std::vector<std::string>& ideas, IdeaMarks& marks)
      : screen_(screen), ideas_(ideas), marks_(marks) {}

  void run() {
    for (;;) {
      draw();
      std::string key = screen_.waitAnyKey();
      if (key == keys::kEnter.text() || key == keys::kEscape.text()) return;
      if (!react(key)) screen_.beep();
    }
  }

 private:
  int count() const { return static_cast<int>(ideas_.size()); }

  // Tells whether the key meant anything here.
  bool react(const std::string& key) {
    if (key == "p" || key == "P") return toggle(Mark::Practical);
    if (key == "e" || key == "E") return toggle(Mark::Effective);
    if (key == keys::kUp.text()) return moveTo(current_ - 1);
    if (key == keys::kDown.text()) return moveTo(current_ + 1);
    if (key == keys::kPageUp.text()) return moveTo(current_ - kListRows);
    if (key == keys::kPageDown.text()) return moveTo(current_ + kListRows);
    if (key == keys::kHome.text()) return moveTo(0);
    if (key == keys::kEnd.text()) return moveTo(count() - 1);
    return false;
  }

  bool toggle(Mark mark) {
    if (ideas_.empty()) return false;
    marks_.toggle(ideas_[static_cast<std::size_t>(current_)], mark);
    marks_.save(screen_, ideas_);
    return true;
  }

  // Moving past either end stops there; the list scrolls to keep the cursor line in view.
  bool moveTo(int index) {
    if (ideas_.empty()) return false;
    current_ = std::clamp(index, 0, count() - 1);
    if (current_ < top_) top_ = current_;
    if (current_ >= top_ + kListRows) top_ = current_ - kListRows + 1;
    return true;
  }

  void draw() {
    drawFrame(screen_);
    writeAt(screen_, kTitlePlace, kTitle);
    writeAt(screen_, kHelpPlace, kHelp);
    if (ideas_.empty()) {
      writeAt(screen_, {kFirstListRow, 1}, kNoIdeas);
      return;
    }
    writeAt(screen_, kColumnHeadsPlace, kColumnHeads);
    for (int line = 0; line < kListRows && top_ + line < count(); ++line) {
      drawIdea(top_ + line, kFirstListRow + line);
    }
    setColours(screen_, kScreenColours);
    std::size_t shortlisted = marks_.shortlist(ideas_).size();
    writeAt(screen_, kPlacePlace,
            std::string(kPlaceLead) + std::to_string(current_ + 1) + std::string(kPlaceOf) +
                std::to_string(count()) + std::string(kShortlistLead) +
                std::to_string(shortlisted));
  }

  void drawIdea(int index, int row) {
    const std::string& idea = ideas_[static_cast<std::size_t>(index)];
    MarkFlags flags = marks_.flagsOf(idea);
    std::string line = " ";
    line += flags.practical ? kPracticalShown : kUnmarked;
    line += ' ';
    line += flags.effective ? kEffectiveShown : kUnmarked;
    line += "  " + idea;
    line.resize(kScreenColumns, ' ');
    bool underCursor = index == current_;
    if (flags.both()) {
      setColours(screen_, underCursor ? kShortlistHighlightColours : kShortlistColours);
    } else {
      setColours(screen_, underCursor ? kHighlightColours : kScreenColours);
    }
    writeAt(screen_, {row, 1}, line);
  }

  TextScreen& screen_;
  const std::vector<std::string>& ideas_;
  IdeaMarks& marks_;
  int current_ = 0;
  int top_ = 0;
};

}  // namespace

void reviewIdeas(TextScreen& screen, const std::vector<std::string>& ideas, IdeaMarks& marks) {
  IdeaReview(screen, ideas, marks).run();
}

}  // namespace vanto
