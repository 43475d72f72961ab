#include "idea_review.h"

#include <algorithm>

#include "console/key.h"
#include "kit/screen_pieces.h"
#include "menu_colours.h"
#include "menu_frame.h"
#include "text/printable_text.h"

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
constexpr std::string_view kChoicePlaceLead = " Choice ";
constexpr std::string_view kPlaceOf = " of ";
constexpr std::string_view kChoicesHeading = "      Choices made at the word panel:";
constexpr std::string_view kShortlistLead = "    On the shortlist (P and E): ";
constexpr std::string_view kHelp =
    " P practical  E effective  Up Down PgUp PgDn Home End move  Enter or Esc: back";
constexpr Position kHelpPlace{24, 1};
constexpr char kUnmarked = '.';
constexpr char kPracticalLetter = 'P';
constexpr char kEffectiveLetter = 'E';
constexpr char kPracticalShown = 'P';
constexpr char kEffectiveShown = 'E';

// The list shows the ideas, then a heading line, then the choices: items are counted without
// the heading, lines with it.
class IdeaReview {
 public:
  IdeaReview(TextScreen& screen, Session& session) : screen_(screen), session_(session) {}

  void run() {
    for (;;) {
      draw();
      Key key = screen_.waitKey();
      if (key == keys::kEnter || key == keys::kEscape) return;
      if (!react(key)) screen_.beep();
    }
  }

 private:
  int count() const { return static_cast<int>(session_.items().size()); }
  int ideas() const { return static_cast<int>(session_.ideaCount()); }
  bool hasChoices() const { return session_.choiceCount() > 0; }
  int lineOf(int item) const { return item < ideas() ? item : item + 1; }
  int lines() const { return count() + (hasChoices() ? 1 : 0); }

  // Tells whether the key meant anything here.
  bool react(Key key) {
    if (typesLetter(key, kPracticalLetter)) return toggle(Mark::Practical);
    if (typesLetter(key, kEffectiveLetter)) return toggle(Mark::Effective);
    if (key == keys::kUp) return moveTo(current_ - 1);
    if (key == keys::kDown) return moveTo(current_ + 1);
    if (key == keys::kPageUp) return moveTo(current_ - kListRows);
    if (key == keys::kPageDown) return moveTo(current_ + kListRows);
    if (key == keys::kHome) return moveTo(0);
    if (key == keys::kEnd) return moveTo(count() - 1);
    return false;
  }

  bool toggle(Mark mark) {
    if (count() == 0) return false;
    session_.toggle(static_cast<std::size_t>(current_), mark);
    return true;
  }

  // Moving past either end stops there; the list scrolls to keep the cursor line in view, and
  // the heading of the choices with the first of them.
  bool moveTo(int index) {
    if (count() == 0) return false;
    current_ = std::clamp(index, 0, count() - 1);
    int line = lineOf(current_);
    int firstNeeded = current_ == ideas() && hasChoices() ? line - 1 : line;
    if (firstNeeded < top_) top_ = firstNeeded;
    if (line >= top_ + kListRows) top_ = line - kListRows + 1;
    return true;
  }

  void draw() {
    drawFrame(screen_);
    writeAt(screen_, kTitlePlace, kTitle);
    writeAt(screen_, kHelpPlace, kHelp);
    if (count() == 0) {
      writeAt(screen_, {kFirstListRow, 1}, kNoIdeas);
      return;
    }
    writeAt(screen_, kColumnHeadsPlace, kColumnHeads);
    for (int row = 0; row < kListRows && top_ + row < lines(); ++row) {
      int line = top_ + row;
      if (hasChoices() && line == ideas()) {
        screen_.setColours(kScreenColours);
        writeAt(screen_, {kFirstListRow + row, 1}, kChoicesHeading);
      } else {
        drawItem(line < ideas() ? line : line - 1, kFirstListRow + row);
      }
    }
    screen_.setColours(kScreenColours);
    bool onIdea = current_ < ideas();
    int place = onIdea ? current_ + 1 : current_ - ideas() + 1;
    int of = onIdea ? ideas() : count() - ideas();
    writeAt(screen_, kPlacePlace,
            std::string(onIdea ? kPlaceLead : kChoicePlaceLead) + std::to_string(place) +
                std::string(kPlaceOf) + std::to_string(of) + std::string(kShortlistLead) +
                std::to_string(session_.shortlisted()));
  }

  void drawItem(int index, int row) {
    auto item = static_cast<std::size_t>(index);
    MarkFlags flags = session_.flagsOf(item);
    std::string line = " ";
    line += flags.practical ? kPracticalShown : kUnmarked;
    line += ' ';
    line += flags.effective ? kEffectiveShown : kUnmarked;
    line += "  " + session_.items()[item];
    line = inColumns(line, kScreenColumns, screen_.textEncoding());
    bool underCursor = index == current_;
    if (flags.both()) {
      screen_.setColours(underCursor ? kShortlistHighlightColours : kShortlistColours);
    } else {
      screen_.setColours(underCursor ? kHighlightColours : kScreenColours);
    }
    writeAt(screen_, {row, 1}, line);
  }

  TextScreen& screen_;
  Session& session_;
  int current_ = 0;  // the item under the cursor
  int top_ = 0;      // the line on the first list row
};

}  // namespace

void reviewIdeas(TextScreen& screen, Session& session) {
  IdeaReview(screen, session).run();
}

}  // namespace vanto
