#include "problem_list.h"

#include <array>
#include <string>

#include "help_screen.h"
#include "kit/screen_pieces.h"
#include "list_window.h"
#include "menu_colours.h"
#include "menu_frame.h"
#include "text/cut_to_fit.h"
#include "text/printable_text.h"

namespace vanto {

namespace {

constexpr std::string_view kTitle = " Switch to another problem";
constexpr Position kTitlePlace{4, 1};
constexpr std::string_view kColumnHeads =
    "  No.  Definition, or the first statement        Last used         Ideas Choices";
constexpr Position kColumnHeadsPlace{6, 1};
constexpr int kFirstListRow = 7;
constexpr int kListRows = 14;
constexpr std::size_t kNumberWidth = 4;
constexpr std::size_t kLabelWidth = 40;
constexpr std::size_t kUsedWidth = 16;
constexpr std::size_t kIdeasWidth = 6;
constexpr std::size_t kChoicesWidth = 8;
constexpr std::string_view kNothingYet = "(nothing typed yet)";
constexpr std::string_view kCurrentMark = " <";
constexpr std::string_view kHelp =
    " Up Down PgUp PgDn Home End move  Enter: switch  Esc: back  ?: help";
constexpr Position kHelpPlace{24, 1};

constexpr std::string_view kHelpTitle = "Switching problems: the keys";
constexpr std::array<KeyHelp, 5> kKeys{{
    {"Up, Down", "Move to the problem above or below"},
    {"PgUp, PgDn", "Move a screen up or down"},
    {"Home, End", "Move to the first or the last problem"},
    {"Enter", "Switch to the problem under the cursor"},
    {"Esc", "Go back to the menu as it was"},
}};

std::string lineOf(const ProblemSummary& problem, bool current, TextEncoding encoding) {
  std::string label =
      problem.label.empty() ? std::string(kNothingYet) : printableText(problem.label, encoding);
  std::string line = rightAligned(std::to_string(problem.number), kNumberWidth) + "  " +
                     inColumns(cutToFit(label, kLabelWidth, encoding), kLabelWidth, encoding) +
                     "  " + inColumns(problem.used, kUsedWidth, encoding) +
                     rightAligned(std::to_string(problem.counts.ideas), kIdeasWidth) +
                     rightAligned(std::to_string(problem.counts.choices), kChoicesWidth);
  if (current) line += kCurrentMark;
  return inColumns(line, kScreenColumns, encoding);
}

}  // namespace

std::optional<int> chooseProblem(TextScreen& screen, SessionStore& store, int current) {
  const std::vector<ProblemSummary> problems = store.problems();
  const int count = static_cast<int>(problems.size());
  ListWindow window(kListRows);
  for (int i = 0; i < count; ++i) {
    if (problems[static_cast<std::size_t>(i)].number == current) window.moveTo(i, count);
  }
  for (;;) {
    drawFrame(screen);
    writeAt(screen, kTitlePlace, kTitle);
    writeAt(screen, kColumnHeadsPlace, kColumnHeads);
    for (int row = 0; row < kListRows && window.top() + row < count; ++row) {
      int index = window.top() + row;
      const ProblemSummary& problem = problems[static_cast<std::size_t>(index)];
      screen.setColours(index == window.current() ? kHighlightColours : kScreenColours);
      writeAt(screen, {kFirstListRow + row, 1},
              lineOf(problem, problem.number == current, screen.textEncoding()));
    }
    screen.setColours(kScreenColours);
    writeAt(screen, kHelpPlace, kHelp);
    Key key = screen.waitKey();
    if (key == keys::kEscape) return std::nullopt;
    if (key == keys::kEnter && count > 0) {
      return problems[static_cast<std::size_t>(window.current())].number;
    }
    if (asksForHelp(key)) {
      showHelp(screen, kHelpTitle, kKeys);
    } else if (!window.move(key, count)) {
      screen.beep();
    }
  }
}

}  // namespace vanto
