#include "menu_flow.h"

#include <array>
#include <vector>

#include "console/key.h"
#include "help_screen.h"
#include "idea_review.h"
#include "kit/program_names.h"
#include "kit/screen_pieces.h"
#include "menu_colours.h"
#include "menu_frame.h"
#include "problem_list.h"
#include "search_screen.h"
#include "session_report.h"
#include "text/failure.h"
#include "text/printable_text.h"
#include "text_wrapping.h"

namespace vanto {

namespace {

constexpr std::string_view kProblemLabel = " The problem:";
constexpr Position kProblemLabelPlace{4, 1};
constexpr std::string_view kNumberLead = "Problem ";
constexpr std::string_view kNumberOf = " of ";
constexpr int kNumberEndColumn = 79;
constexpr int kFirstProblemRow = 5;
constexpr int kProblemRows = 4;
constexpr int kProblemColumn = 4;
constexpr std::size_t kProblemWidth = kScreenColumns - kProblemColumn;
constexpr std::string_view kNoProblem = "None yet: choose 1 to define it.";
constexpr Position kCountsPlace{10, 1};
constexpr std::string_view kIdeasLead = " Ideas stored: ";
constexpr std::string_view kChoicesLead = "     Choices stored: ";
constexpr std::string_view kShortlistLead = "     On the shortlist: ";

struct Option {
  char digit;
  char letter;
  std::string_view label;
};
// The options the kit began with stand in the first column, as they always did; those of the
// problems and the search beside them.
constexpr std::array kOptions{
    Option{'1', 'r', "Redefine the problem"},
    Option{'2', 'g', "Generate ideas"},
    Option{'3', 'p', "Pick out the practical and effective ideas"},
    Option{'4', 'w', "Write a session report"},
    Option{'5', 'l', "Leave"},
    Option{'6', 'n', "New problem"},
    Option{'7', 's', "Switch problem"},
    Option{'8', 'f', "Find (search)"},
};
constexpr std::size_t kFirstColumnOptions = 5;
constexpr int kFirstOptionRow = 12;
constexpr int kOptionColumn = 4;
constexpr std::size_t kOptionWidth = 50;
constexpr int kSecondOptionColumn = 56;
constexpr std::size_t kSecondOptionWidth = 24;

constexpr std::string_view kHelpTitle = "The menu's keys";
constexpr std::array<KeyHelp, 12> kMenuKeys{{
    {"1 or R", "Redefine the problem with restate"},
    {"2 or G", "Generate ideas with ideagen"},
    {"3 or P", "Pick out the practical and effective ideas"},
    {"4 or W", "Write a session report of this problem"},
    {"5 or L", "Leave"},
    {"6 or N", "Start a new problem, with restate"},
    {"7 or S", "Switch to another problem"},
    {"8 or F", "Find ideas and statements of all problems"},
    {"Up, Down", "Move the highlight"},
    {"Enter", "Choose the highlighted option"},
    {"B", "Bring back the definition before, when offered"},
    {"? or F1", "This help"},
}};

constexpr Position kMessagePlace{18, 1};
constexpr std::string_view kHelp =
    " Press a number or a first letter, or move with Up and Down and press Enter";
constexpr Position kHelpPlace{24, 1};

constexpr std::string_view kNoDefinition = " There is no problem definition yet.";
constexpr std::string_view kDefinitionOffer =
    " Press R to work it out with restate, T to type it here, or Esc to go back.";
constexpr char kRestateLetter = 'R';
constexpr char kTypeLetter = 'T';
constexpr Position kNoDefinitionPlace{18, 1};
constexpr Position kDefinitionOfferPlace{19, 1};
constexpr Position kProblemEntryPlace{21, 2};
constexpr std::string_view kProblemPrompt = "Your problem";
constexpr std::string_view kNothingTyped = " Nothing was typed, so no definition was saved.";
constexpr std::string_view kReportWritten = " Report written to ";

constexpr std::string_view kDefinitionEmptied =
    " The problem definition was left empty. The one before it was:";
constexpr std::string_view kDefinitionChanged =
    " The problem definition has changed. The one before it was:";
constexpr Position kPreviousNotePlace{18, 1};
constexpr int kFirstPreviousRow = 19;
constexpr int kPreviousRows = 2;
constexpr std::string_view kBringBackOffer = " Press B to bring it back.";
constexpr char kBringBackLetter = 'B';
constexpr Position kBringBackPlace{21, 1};
constexpr std::string_view kBroughtBack = " The definition before is back.";

constexpr Position kFailurePlace{12, 1};
constexpr std::string_view kFailureLead = " The file ";
constexpr std::string_view kFailureEnd = " could not be used.";

}  // namespace

MenuFlow::MenuFlow(TextScreen& screen, Clock clock)
    : screen_(screen),
      clock_(std::move(clock)),
      session_(Session::open(clock_())),
      offeringPrevious_(session_.previousDefinition().has_value()) {}

void MenuFlow::run() {
  for (;;) {
    draw();
    Key key = screen_.waitKey();
    if (auto choice = choiceFor(key)) {
      message_.clear();
      offeringPrevious_ = false;
      carryOut(*choice);
    } else if (offeringPrevious_ && typesLetter(key, kBringBackLetter)) {
      offeringPrevious_ = false;
      session_.bringBackDefinition(clock_());
      message_ = kBroughtBack;
    } else if (asksForHelp(key)) {
      showHelp(screen_, kHelpTitle, kMenuKeys);
    } else if (key == keys::kUp) {
      highlighted_ = (highlighted_ + static_cast<int>(kOptions.size()) - 1) %
                     static_cast<int>(kOptions.size());
    } else if (key == keys::kDown) {
      highlighted_ = (highlighted_ + 1) % static_cast<int>(kOptions.size());
    } else {
      screen_.beep();
    }
  }
}

std::optional<MenuFlow::Choice> MenuFlow::choiceFor(Key key) {
  if (key == keys::kEnter) return static_cast<Choice>(highlighted_);
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    if (key == Key::of(static_cast<unsigned char>(kOptions[i].digit)) ||
        typesLetter(key, kOptions[i].letter)) {
      highlighted_ = static_cast<int>(i);
      return static_cast<Choice>(i);
    }
  }
  return std::nullopt;
}

void MenuFlow::draw() {
  drawFrame(screen_);
  drawProblem();

  ProblemCounts counts = session_.counts();
  writeAt(screen_, kCountsPlace,
          std::string(kIdeasLead) + std::to_string(counts.ideas) + std::string(kChoicesLead) +
              std::to_string(counts.choices) + std::string(kShortlistLead) +
              std::to_string(counts.shortlisted));

  drawOptions();
  if (offeringPrevious_) drawPreviousDefinition();
  if (!message_.empty()) writeAt(screen_, kMessagePlace, message_);
  writeAt(screen_, kHelpPlace, kHelp);
}

void MenuFlow::drawProblem() {
  writeAt(screen_, kProblemLabelPlace, kProblemLabel);
  std::string number = std::string(kNumberLead) + std::to_string(session_.problemNumber()) +
                       std::string(kNumberOf) + std::to_string(session_.store().problemCount());
  writeAt(screen_, {kProblemLabelPlace.row, kNumberEndColumn - static_cast<int>(number.size())},
          number);
  const auto& problem = session_.problem();
  if (!problem) {
    writeAt(screen_, {kFirstProblemRow, kProblemColumn}, kNoProblem);
    return;
  }
  int row = kFirstProblemRow;
  TextEncoding encoding = screen_.textEncoding();
  for (const std::string& line :
       wrapped(printableText(*problem, encoding), kProblemWidth, kProblemRows, encoding)) {
    writeAt(screen_, {row++, kProblemColumn}, line);
  }
}

void MenuFlow::drawPreviousDefinition() {
  writeAt(screen_, kPreviousNotePlace,
          session_.definitionLeftEmpty() ? kDefinitionEmptied : kDefinitionChanged);
  int row = kFirstPreviousRow;
  TextEncoding encoding = screen_.textEncoding();
  for (const std::string& line : wrapped(printableText(*session_.previousDefinition(), encoding),
                                         kProblemWidth, kPreviousRows, encoding)) {
    writeAt(screen_, {row++, kProblemColumn}, line);
  }
  writeAt(screen_, kBringBackPlace, kBringBackOffer);
}

void MenuFlow::drawOptions() {
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    bool first = i < kFirstColumnOptions;
    std::string line = " ";
    line += kOptions[i].digit;
    line += "  ";
    line += kOptions[i].label;
    line.resize(first ? kOptionWidth : kSecondOptionWidth, ' ');
    bool highlighted = static_cast<int>(i) == highlighted_;
    screen_.setColours(highlighted ? kHighlightColours : kScreenColours);
    int row = kFirstOptionRow + static_cast<int>(first ? i : i - kFirstColumnOptions);
    writeAt(screen_, {row, first ? kOptionColumn : kSecondOptionColumn}, line);
  }
  screen_.setColours(kScreenColours);
}

void MenuFlow::carryOut(Choice choice) {
  switch (choice) {
    case Choice::Redefine:
      screen_.startProgram(kRestateProgram);
    case Choice::Generate:
      generateIdeas();
      return;
    case Choice::Review:
      reviewIdeas(screen_, session_.store(), session_.problemNumber());
      return;
    case Choice::Report:
      message_ = std::string(kReportWritten) +
                 printableText(writeSessionReport(screen_, session_, clock_()).string(),
                               screen_.textEncoding());
      return;
    case Choice::Leave:
      screen_.leave();
    case Choice::NewProblem:
      // restate asks for the problem itself.
      session_.newProblem(clock_());
      screen_.startProgram(kRestateProgram);
    case Choice::SwitchProblem:
      if (auto problem = chooseProblem(screen_, session_.store(), session_.problemNumber())) {
        session_.switchTo(*problem, clock_());
      }
      return;
    case Choice::Search:
      if (auto problem = searchAll(screen_, session_.store())) {
        if (*problem != session_.problemNumber()) session_.switchTo(*problem, clock_());
      }
      return;
  }
}

void MenuFlow::generateIdeas() {
  if (session_.problem()) startIdeas();
  offerProblemEntry();
}

void MenuFlow::offerProblemEntry() {
  draw();
  writeAt(screen_, kNoDefinitionPlace, kNoDefinition);
  writeAt(screen_, kDefinitionOfferPlace, kDefinitionOffer);
  for (;;) {
    Key key = screen_.waitKey();
    if (typesLetter(key, kRestateLetter)) screen_.startProgram(kRestateProgram);
    if (key == keys::kEscape) return;
    if (typesLetter(key, kTypeLetter)) break;
    screen_.beep();
  }
  // A long problem runs on into the help row, where the help would show through behind it.
  writeAt(screen_, kHelpPlace, std::string(kHelp.size(), ' '));
  screen_.moveCursor(kProblemEntryPlace);
  std::string problem = screen_.readLine(kProblemPrompt);
  if (problem.empty()) {
    message_ = kNothingTyped;
    return;
  }
  session_.defineProblem(problem, clock_());
  startIdeas();
}

void runMenu(TextScreen& screen, Clock clock) {
  try {
    MenuFlow(screen, std::move(clock)).run();
  } catch (const Failure& failure) {
    if (!failure.concerns().empty()) {
      screen.resetWindow();
      screen.clearWindow();
      screen.moveCursor(kFailurePlace);
      screen.writeLine(std::string(kFailureLead) +
                       printableText(failure.concerns(), screen.textEncoding()) +
                       std::string(kFailureEnd));
    }
    screen.fatalError(failure.code(), failure.where());
  }
}

void MenuFlow::startIdeas() {
  screen_.startProgram(kIdeagenProgram);
}

}  // namespace vanto
