#include "idea_review.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "console/key.h"
#include "console/line_editor.h"
#include "files/record_format.h"
#include "help_screen.h"
#include "kit/screen_pieces.h"
#include "menu_colours.h"
#include "menu_frame.h"
#include "text/printable_text.h"
#include "text/text_encoding.h"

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
constexpr char kCorrectLetter = 'C';
constexpr char kRemoveLetter = 'X';
constexpr char kShowRemovedLetter = 'U';
constexpr char kPracticalShown = 'P';
constexpr char kEffectiveShown = 'E';
constexpr std::string_view kRemovedShown = " x x  (removed) ";

constexpr Position kNotePlace{23, 1};
constexpr std::string_view kRemovedLead = " ";
constexpr std::string_view kRemovedHidden = " removed: U shows them";
constexpr std::string_view kRemovedShownNote = " removed, shown: U hides them";
constexpr Position kEditPlace{23, 1};
constexpr std::string_view kEditPrompt = " Corrected text";
constexpr std::string_view kTooLong = " TOO LONG - RE-ENTER !";
constexpr std::string_view kTaken = " That text is in the list already: nothing was changed.";

constexpr std::string_view kHelpTitle = "Picking out ideas: the keys";
constexpr std::array<KeyHelp, 10> kKeys{{
    {"P", "Mark or unmark the idea practical"},
    {"E", "Mark or unmark the idea effective (both: the shortlist)"},
    {"C", "Correct the idea: edit its text (the first text is kept)"},
    {"X", "Remove the idea, or bring a removed one back"},
    {"U", "Show or hide the removed ideas"},
    {"Up, Down", "Move to the idea above or below"},
    {"PgUp, PgDn", "Move a screen up or down"},
    {"Home, End", "Move to the first or the last"},
    {"Enter, Esc", "Go back to the menu"},
    {"? or F1", "This help"},
}};

// The list shows the ideas, then a heading line, then the choices: items are counted without
// the heading, lines with it.
class IdeaReview {
 public:
  IdeaReview(TextScreen& screen, SessionStore& store, int problem)
      : screen_(screen), store_(store), problem_(problem) {
    load();
  }

  void run() {
    for (;;) {
      draw();
      Key key = screen_.waitKey();
      if (key == keys::kEnter || key == keys::kEscape) return;
      if (!react(key)) screen_.beep();
    }
  }

 private:
  int count() const { return static_cast<int>(order_.size()); }
  bool hasChoices() const { return ideas_ < count(); }
  int lineOf(int item) const { return item < ideas_ ? item : item + 1; }
  int lines() const { return count() + (hasChoices() ? 1 : 0); }

  // The entries in order, from the store; the cursor stays on the entry it was on, where it can.
  void load() {
    ItemId at = count() > 0 ? order_[static_cast<std::size_t>(current_)] : 0;
    SessionStore::ReviewOrder order = store_.reviewOrder(problem_, showRemoved_);
    order_ = std::move(order.entries);
    ideas_ = order.ideas;
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i) {
      if (order_[static_cast<std::size_t>(i)] == at) found = i;
    }
    moveTo(found >= 0 ? found : current_);
  }

  // Tells whether the key meant anything here.
  bool react(Key key) {
    if (typesLetter(key, kPracticalLetter)) return toggle(Mark::Practical);
    if (typesLetter(key, kEffectiveLetter)) return toggle(Mark::Effective);
    if (typesLetter(key, kCorrectLetter)) return correct();
    if (typesLetter(key, kRemoveLetter)) return remove();
    if (typesLetter(key, kShowRemovedLetter)) {
      showRemoved_ = !showRemoved_;
      load();
      return true;
    }
    if (asksForHelp(key)) {
      showHelp(screen_, kHelpTitle, kKeys);
      return true;
    }
    if (key == keys::kUp) return moveTo(current_ - 1);
    if (key == keys::kDown) return moveTo(current_ + 1);
    if (key == keys::kPageUp) return moveTo(current_ - kListRows);
    if (key == keys::kPageDown) return moveTo(current_ + kListRows);
    if (key == keys::kHome) return moveTo(0);
    if (key == keys::kEnd) return moveTo(count() - 1);
    return false;
  }

  ItemId currentId() const { return order_[static_cast<std::size_t>(current_)]; }

  bool toggle(Mark mark) {
    if (count() == 0) return false;
    ReviewEntry entry = store_.entry(currentId());
    if (entry.removed) return false;
    store_.toggle(entry.id, mark);
    return true;
  }

  bool remove() {
    if (count() == 0) return false;
    ReviewEntry entry = store_.entry(currentId());
    store_.setRemoved(entry.id, !entry.removed);
    load();
    return true;
  }

  bool correct() {
    if (count() == 0) return false;
    ReviewEntry entry = store_.entry(currentId());
    if (entry.removed) return false;
    writeAt(screen_, kNotePlace, std::string(kScreenColumns - 1, ' '));
    writeAt(screen_, kHelpPlace, std::string(kHelp.size(), ' '));
    // The entry, a refusal's "Redo from start" and the length message scroll in the rows below
    // the list, as at the capture, so that the list stays in view; draw() gives the whole
    // screen back. The entry starts with the idea as it stands, and a text too long with itself,
    // to be cut.
    screen_.setWindow(kEditPlace.row, kScreenRows);
    screen_.moveCursor(kEditPlace);
    std::string text = entry.text;
    for (;;) {
      text = screen_.readLine(kEditPrompt, AfterRefusal::KeepShown, entryOf(text));
      if (characterCount(text, screen_.textEncoding()) <= 1) return true;
      if (text.size() <= kLongestIdea) break;
      screen_.writeLine(kTooLong);
    }
    if (text != entry.text && !store_.edit(entry.id, text)) message_ = kTaken;
    return true;
  }

  // Moving past either end stops there; the list scrolls to keep the cursor line in view, and
  // the heading of the choices with the first of them.
  bool moveTo(int index) {
    if (count() == 0) {
      current_ = 0;
      top_ = 0;
      return false;
    }
    current_ = std::clamp(index, 0, count() - 1);
    int line = lineOf(current_);
    int firstNeeded = current_ == ideas_ && hasChoices() ? line - 1 : line;
    if (firstNeeded < top_) top_ = firstNeeded;
    if (line >= top_ + kListRows) top_ = line - kListRows + 1;
    if (top_ > std::max(0, lines() - kListRows)) top_ = std::max(0, lines() - kListRows);
    return true;
  }

  void draw() {
    drawFrame(screen_);
    writeAt(screen_, kTitlePlace, kTitle);
    writeAt(screen_, kHelpPlace, kHelp);
    ProblemCounts counts = store_.counts(problem_);
    drawNote(counts);
    if (count() == 0) {
      writeAt(screen_, {kFirstListRow, 1}, kNoIdeas);
      return;
    }
    writeAt(screen_, kColumnHeadsPlace, kColumnHeads);
    for (int row = 0; row < kListRows && top_ + row < lines(); ++row) {
      int line = top_ + row;
      if (hasChoices() && line == ideas_) {
        screen_.setColours(kScreenColours);
        writeAt(screen_, {kFirstListRow + row, 1}, kChoicesHeading);
      } else {
        drawItem(line < ideas_ ? line : line - 1, kFirstListRow + row);
      }
    }
    screen_.setColours(kScreenColours);
    bool onIdea = current_ < ideas_;
    int place = onIdea ? current_ + 1 : current_ - ideas_ + 1;
    int of = onIdea ? ideas_ : count() - ideas_;
    writeAt(screen_, kPlacePlace,
            std::string(onIdea ? kPlaceLead : kChoicePlaceLead) + std::to_string(place) +
                std::string(kPlaceOf) + std::to_string(of) + std::string(kShortlistLead) +
                std::to_string(counts.shortlisted));
  }

  void drawNote(const ProblemCounts& counts) {
    std::string note = message_;
    if (note.empty() && counts.removed > 0) {
      note = std::string(kRemovedLead) + std::to_string(counts.removed) +
             std::string(showRemoved_ ? kRemovedShownNote : kRemovedHidden);
    }
    message_.clear();
    if (!note.empty()) writeAt(screen_, kNotePlace, note);
  }

  void drawItem(int index, int row) {
    ReviewEntry entry = store_.entry(order_[static_cast<std::size_t>(index)]);
    std::string line;
    if (entry.removed) {
      line = kRemovedShown;
    } else {
      line = " ";
      line += entry.flags.practical ? kPracticalShown : kUnmarked;
      line += ' ';
      line += entry.flags.effective ? kEffectiveShown : kUnmarked;
      line += "  ";
    }
    line += printableText(entry.text, screen_.textEncoding());
    line = inColumns(line, kScreenColumns, screen_.textEncoding());
    bool underCursor = index == current_;
    if (entry.flags.both() && !entry.removed) {
      screen_.setColours(underCursor ? kShortlistHighlightColours : kShortlistColours);
    } else {
      screen_.setColours(underCursor ? kHighlightColours : kScreenColours);
    }
    writeAt(screen_, {row, 1}, line);
  }

  TextScreen& screen_;
  SessionStore& store_;
  int problem_;
  std::vector<ItemId> order_;
  int ideas_ = 0;    // the entries of order_ that are ideas, which come first
  int current_ = 0;  // the item under the cursor
  int top_ = 0;      // the line on the first list row
  bool showRemoved_ = false;
  std::string message_;  // what the last correction left to say, shown once
};

}  // namespace

void reviewIdeas(TextScreen& screen, SessionStore& store, int problem) {
  IdeaReview(screen, store, problem).run();
}

}  // namespace vanto
