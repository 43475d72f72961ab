#include "menu_flow.h"

#include <array>
#include <vector>

#include "console/key.h"
#include "idea_review.h"
#include "kit/program_names.h"
#include "kit/screen_pieces.h"
#include "menu_colours.h"
#include "menu_frame.h"
#include "session_history.h"
#include "session_report.h"
#include "text/printable_text.h"

namespace vanto {

namespace {

constexpr std::string_view kProblemLabel = " The problem:";
constexpr Position kProblemLabelPlace{4, 1};
constexpr int kFirstProblemRow = 5;
constexpr int kProblemRows = 4;
constexpr int kProblemColumn = 4;
constexpr std::size_t kProblemWidth = kScreenColumns - kProblemColumn;
constexpr std::string_view kCutShort = "...";
// After a whole word the mark stands apart, so that the word does not read as cut.
constexpr std::string_view kCutAfterWord = " ...";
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
constexpr std::array kOptions{
    Option{'1', 'r', "Redefine the problem"},
    Option{'2', 'g', "Generate ideas"},
    Option{'3', 'p', "Pick out the practical and effective ideas"},
    Option{'4', 'w', "Write a session report"},
    Option{'5', 'l', "Leave"},
};
constexpr int kFirstOptionRow = 12;
constexpr int kOptionColumn = 4;
constexpr std::size_t kOptionWidth = 50;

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

// The text broken at blanks into at most rows lines of width characters. What does not fit is
// cut after a whole word and the last line ends in "..."; a word longer than a line is cut there.
// Counted in characters, so a UTF-8 text is never cut inside one.
std::vector<std::string> wrapped(std::string_view bytes, std::size_t width, std::size_t rows,
                                 TextEncoding encoding) {
  const std::u32string characters = charactersOf(bytes, encoding);
  const std::u32string cutShort = charactersOf(kCutShort, encoding);
  const std::u32string cutAfterWord = charactersOf(kCutAfterWord, encoding);
  auto withoutBlanksAtEnd = [](std::u32string_view line) {
    auto end = line.find_last_not_of(U' ');
    return end == std::u32string_view::npos ? std::u32string_view{} : line.substr(0, end + 1);
  };
  std::u32string_view text = characters;
  std::vector<std::u32string> lines;
  auto skipBlanks = [&] {
    while (!text.empty() && text.front() == U' ') text.remove_prefix(1);
  };
  auto inBytes = [&lines, encoding] {
    std::vector<std::string> result;
    for (const std::u32string& line : lines) result.push_back(bytesOf(line, encoding));
    return result;
  };
  skipBlanks();
  while (!text.empty() && lines.size() < rows) {
    std::size_t length = text.size();
    if (length > width) {
      std::size_t blank = text.rfind(U' ', width);
      if (blank == std::u32string_view::npos || blank == 0) break;
      length = blank;
    }
    lines.emplace_back(withoutBlanksAtEnd(text.substr(0, length)));
    text.remove_prefix(length);
    skipBlanks();
  }
  if (text.empty()) return inBytes();
  // Cut: the words that still fit beside the mark stay on the last line.
  if (lines.size() == rows) {
    std::u32string& last = lines.back();
    while (last.size() + cutAfterWord.size() > width) {
      std::size_t blank = last.rfind(U' ');
      if (blank == std::u32string::npos) {
        last.resize(width - cutShort.size());
        last += cutShort;
        return inBytes();
      }
      last = std::u32string(withoutBlanksAtEnd(std::u32string_view(last).substr(0, blank)));
    }
    last += cutAfterWord;
  } else {
    lines.emplace_back(std::u32string(text.substr(0, width - cutShort.size())) + cutShort);
  }
  return inBytes();
}

}  // namespace

MenuFlow::MenuFlow(TextScreen& screen, Clock clock)
    : screen_(screen),
      clock_(std::move(clock)),
      session_(Session::load(screen_, clock_())),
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
      session_.bringBackDefinition(screen_, clock_());
      message_ = kBroughtBack;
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

  writeAt(screen_, kCountsPlace,
          std::string(kIdeasLead) + std::to_string(session_.ideaCount()) +
              std::string(kChoicesLead) + std::to_string(session_.choiceCount()) +
              std::string(kShortlistLead) + std::to_string(session_.shortlisted()));

  drawOptions();
  if (offeringPrevious_) drawPreviousDefinition();
  if (!message_.empty()) writeAt(screen_, kMessagePlace, message_);
  writeAt(screen_, kHelpPlace, kHelp);
}

void MenuFlow::drawProblem() {
  writeAt(screen_, kProblemLabelPlace, kProblemLabel);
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
    std::string line = " ";
    line += kOptions[i].digit;
    line += "  ";
    line += kOptions[i].label;
    line.resize(kOptionWidth, ' ');
    bool highlighted = static_cast<int>(i) == highlighted_;
    screen_.setColours(highlighted ? kHighlightColours : kScreenColours);
    writeAt(screen_, {kFirstOptionRow + static_cast<int>(i), kOptionColumn}, line);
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
      reviewIdeas(screen_, session_);
      return;
    case Choice::Report:
      message_ = std::string(kReportWritten) +
                 printableText(writeSessionReport(screen_, session_, clock_()).string(),
                               screen_.textEncoding());
      return;
    case Choice::Leave:
      screen_.leave();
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
  session_.defineProblem(screen_, problem, clock_());
  startIdeas();
}

void MenuFlow::startIdeas() {
  moveRecordsToHistory(screen_, clock_());
  screen_.startProgram(kIdeagenProgram);
}

}  // namespace vanto
