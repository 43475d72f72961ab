#include "search_screen.h"

#include <array>
#include <string>
#include <vector>

#include "help_screen.h"
#include "kit/screen_pieces.h"
#include "list_window.h"
#include "menu_colours.h"
#include "menu_frame.h"
#include "text/cut_to_fit.h"
#include "text/printable_text.h"
#include "text/time_stamp.h"

namespace vanto {

namespace {

constexpr std::string_view kTitle = " Find in all problems";
constexpr Position kTitlePlace{4, 1};
constexpr Position kEntryPlace{6, 2};
constexpr std::string_view kPrompt = "Words to find";
constexpr std::string_view kColumnHeads = " Prob. Time              Kind        Text";
constexpr Position kColumnHeadsPlace{8, 1};
constexpr int kFirstListRow = 9;
constexpr int kListRows = 12;
constexpr std::size_t kNumberWidth = 5;
constexpr std::size_t kTimeWidth = 16;
constexpr std::size_t kKindWidth = 11;
constexpr Position kCountPlace{22, 1};
constexpr std::string_view kFoundLead = " Found: ";
constexpr std::string_view kAtMost = " (the newest)";
constexpr std::string_view kNothingFound = " Nothing found for those words.";
constexpr std::string_view kHelp =
    " Up Down PgUp PgDn Home End  Enter: go to its problem  F: find again  Esc: back";
constexpr Position kHelpPlace{24, 1};
constexpr char kFindAgainLetter = 'F';

constexpr std::string_view kHelpTitle = "Finding: the keys";
constexpr std::array<KeyHelp, 6> kKeys{{
    {"Up, Down", "Move to the hit above or below"},
    {"PgUp, PgDn", "Move a screen up or down"},
    {"Home, End", "Move to the newest or the oldest hit"},
    {"Enter", "Switch to the problem of the hit under the cursor"},
    {"F", "Find other words"},
    {"Esc", "Go back to the menu"},
}};

std::string lineOf(const StoredItem& hit, TextEncoding encoding) {
  std::string line = rightAligned(std::to_string(hit.problem), kNumberWidth) + " " +
                     inColumns(readablePart(hit.time), kTimeWidth, encoding) + "  " +
                     inColumns(nameOf(hit.kind), kKindWidth, encoding) + " " +
                     printableText(hit.text, encoding);
  return inColumns(cutToFit(line, kScreenColumns, encoding), kScreenColumns, encoding);
}

}  // namespace

std::optional<int> searchAll(TextScreen& screen, SessionStore& store) {
  for (;;) {
    drawFrame(screen);
    writeAt(screen, kTitlePlace, kTitle);
    writeAt(screen, kHelpPlace, std::string(kHelp.size(), ' '));
    screen.moveCursor(kEntryPlace);
    std::string words = screen.readLine(kPrompt);
    if (words.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    const std::vector<StoredItem> hits = store.search(words, kSearchHitLimit);
    const int count = static_cast<int>(hits.size());
    ListWindow window(kListRows);
    for (bool again = false; !again;) {
      drawFrame(screen);
      writeAt(screen, kTitlePlace, kTitle);
      writeAt(screen, kEntryPlace,
              std::string(kPrompt) + "? " + printableText(words, screen.textEncoding()));
      if (count == 0) {
        writeAt(screen, kCountPlace, kNothingFound);
      } else {
        writeAt(screen, kColumnHeadsPlace, kColumnHeads);
        writeAt(screen, kCountPlace,
                std::string(kFoundLead) + std::to_string(count) +
                    (hits.size() == kSearchHitLimit ? std::string(kAtMost) : std::string()));
      }
      for (int row = 0; row < kListRows && window.top() + row < count; ++row) {
        int index = window.top() + row;
        screen.setColours(index == window.current() ? kHighlightColours : kScreenColours);
        writeAt(screen, {kFirstListRow + row, 1},
                lineOf(hits[static_cast<std::size_t>(index)], screen.textEncoding()));
      }
      screen.setColours(kScreenColours);
      writeAt(screen, kHelpPlace, kHelp);
      Key key = screen.waitKey();
      if (key == keys::kEscape) return std::nullopt;
      if (key == keys::kEnter && count > 0) {
        return hits[static_cast<std::size_t>(window.current())].problem;
      }
      if (typesLetter(key, kFindAgainLetter)) {
        again = true;
      } else if (asksForHelp(key)) {
        showHelp(screen, kHelpTitle, kKeys);
      } else if (!window.move(key, count)) {
        screen.beep();
      }
    }
  }
}

}  // namespace vanto
