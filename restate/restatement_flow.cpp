#include "restatement_flow.h"

#include <chrono>
#include <string_view>

#include "console/key.h"
#include "files/problem_file.h"
#include "kit/program_names.h"
#include "kit/screen_pieces.h"

namespace vanto {

namespace {

// Texts longer than a row are written as one piece per row; every piece but the last is 80
// characters, padded so that the screen breaks them between words.
constexpr std::string_view kContinuePrompt = "                   Press any key to continue ";
constexpr std::string_view kDashBanner =
    "----------------------------------- VANTO -------------------------------------";
constexpr std::string_view kPage1Text =
    " It is often useful to redefine your problem before you attempt to generate     "
    " ideas. You may change your perspective of the problem and in consequence  you  "
    " will come up with different ideas.";
constexpr std::string_view kEntryText =
    " Now I want you to enter the problem , as you see it ,  in ONE SINGLE  line     "
    " across the screen. I will then suggest  a way of looking at the problem .";
constexpr std::string_view kKeysText =
    " If you like the idea press 'K' to keep it on the screen. Alternatively just    "
    " press space bar and it will disappear. You can then key in a redefinition of  ";
constexpr std::string_view kOwnStatementText =
    " your own. If you  then   simply press return without entering an idea  I will  "
    " produce another statement and  so on. ";
constexpr std::string_view kReturnText =
    " You can then return to the menu or go through the process again.               "
    "        ENTER the problem :";
constexpr std::string_view kClearText =
    " I am going to clear all the above away except   for the Best definition .      "
    " Re-enter the best definition now:  ";
constexpr std::string_view kWaitingNotice = " Wait a moment                                ";
constexpr std::string_view kRestatementLead = " how to ";
constexpr std::string_view kKeyPrompt =
    "  Press 'K' to keep , SPACE BAR to delete or 'M'to go back to the menu";
constexpr std::string_view kDeleteHint = " Enter another statement or press return";
constexpr std::string_view kKeepHint =
    " Enter another statement or press return                                 ";
constexpr std::string_view kFinalPrompt = " Select the best redefinition now for brainstormining";

// The padding is what places the words; a lost blank would shift a whole screen.
static_assert(kContinuePrompt.size() == 45 && kDashBanner.size() == 79);
static_assert(kPage1Text.size() == 195 && kEntryText.size() == 154 && kKeysText.size() == 159);
static_assert(kOwnStatementText.size() == 119 && kReturnText.size() == 107);
static_assert(kClearText.size() == 116 && kWaitingNotice.size() == 46);
static_assert(kKeyPrompt.size() == 70 && kDeleteHint.size() == 40 && kKeepHint.size() == 73);
static_assert(kFinalPrompt.size() == 53);

constexpr int kBlankRowsBeforeContinue = 3;
constexpr int kStatementAreaTop = 12;
constexpr int kStatementAreaBottom = 25;
// Written from column 1, the eraser blanks two whole rows.
constexpr std::size_t kEraserLength = 160;
// From this row on a restatement leaves no room for the key prompt and its eraser.
constexpr int kFirstReentryRow = 19;
constexpr Position kReentryAt{23, 3};
constexpr int kEntryColumn = 2;
constexpr int kStatementColumn = 2;
constexpr int kFirstColumn = 1;

constexpr Key kDeleteKey = keys::kSpace;
constexpr char kKeepLetter = 'K';
constexpr char kMenuLetter = 'M';

}  // namespace

RestatementFlow::RestatementFlow(TextScreen& screen, WordStore& words, SeededRandom& random)
    : screen_(screen),
      words_(words),
      random_(random),
      log_(LoggingProgram::Restate, std::chrono::system_clock::now()) {
  screen_.onRefusedLine(
      [log = log_](std::string_view line) { log.append(LogKind::Refused, line); });
}

void RestatementFlow::run() {
  showStartScreen(screen_);
  // Seeded before the start key, unlike ideagen: the two programs always differed here.
  random_.seedRandom();
  screen_.waitAnyKey();
  showFirstPage();
  showSecondPage();
  State state = State::StatementEntry;
  for (;;) {
    switch (state) {
      case State::StatementEntry:
        state = enterStatement();
        break;
      case State::Restatement:
        state = restate();
        break;
      case State::RowTest:
        state = testRow();
        break;
      case State::BestDefinitionReentry:
        state = reenterBestDefinition();
        break;
      case State::KeyPrompt:
        state = promptForKey();
        break;
      case State::Delete:
        state = deleteStatement();
        break;
      case State::Keep:
        state = keepStatement();
        break;
      case State::FinalDefinition:
        saveFinalDefinition();
    }
  }
}

void RestatementFlow::showFirstPage() {
  screen_.clearWindow();
  screen_.writeLine();
  screen_.writeLine(kDashBanner);
  screen_.writeLine(kPage1Text);
  for (int i = 0; i < kBlankRowsBeforeContinue; ++i) screen_.writeLine();
  screen_.writeLine(kContinuePrompt);
  screen_.waitAnyKey();
}

void RestatementFlow::showSecondPage() {
  screen_.clearWindow();
  screen_.writeLine();
  screen_.writeLine(kStarBanner);
  screen_.writeLine();
  screen_.writeLine(kEntryText);
  screen_.writeLine(kKeysText);
  screen_.write(kOwnStatementText);
  // Too long for the rest of its row, so it starts a row of its own and its last piece, the
  // request for the problem, lands just above the first entry.
  screen_.writeLine(kReturnText);
  screen_.setWindow(kStatementAreaTop, kStatementAreaBottom);
  eraser_.assign(kEraserLength, ' ');
  statementRow_ = kStatementAreaTop;
}

Position RestatementFlow::belowStatement(int rows, int column) const {
  return {statementRow_ + rows, column};
}

RestatementFlow::State RestatementFlow::enterStatement() {
  screen_.moveCursor(belowStatement(0, kEntryColumn));
  // The rows below the entry are counted from the entry's row, "Redo from start" or not.
  seedText_ = screen_.readLine("", AfterRefusal::TypedInPlace);
  if (!seedText_.empty()) log_.append(LogKind::Statement, seedText_);
  screen_.write(kWaitingNotice);
  // Does not fit behind the notice, so it blanks the two rows below it.
  screen_.writeLine(eraser_);
  screen_.beep();
  phrase_ = words_.buildPhrase(seedText_);
  // RETURN alone puts the restatement over its own "? "; a typed line stays above it.
  if (!seedText_.empty()) ++statementRow_;
  return State::Restatement;
}

RestatementFlow::State RestatementFlow::restate() {
  screen_.moveCursor(belowStatement(0, kStatementColumn));
  screen_.write(kRestatementLead);
  screen_.writeLine(phrase_);
  shownStatement_ = std::string(kRestatementLead.substr(1)) + phrase_;
  screen_.beep();
  return State::RowTest;
}

RestatementFlow::State RestatementFlow::testRow() const {
  return statementRow_ >= kFirstReentryRow ? State::BestDefinitionReentry : State::KeyPrompt;
}

RestatementFlow::State RestatementFlow::reenterBestDefinition() {
  screen_.writeLine(kClearText);
  screen_.writeLine(eraser_);
  screen_.moveCursor(kReentryAt);
  // The best definition takes the restatement's place as the statement on the screen.
  std::string bestDefinition = screen_.readLine("");
  shownStatement_ = bestDefinition;
  statementRow_ = kStatementAreaTop;
  screen_.clearWindow();
  screen_.moveCursor(belowStatement(0, kStatementColumn));
  screen_.writeLine(bestDefinition);
  screen_.beep();
  return State::RowTest;
}

RestatementFlow::State RestatementFlow::promptForKey() {
  screen_.writeLine(kKeyPrompt);
  screen_.writeLine(eraser_);
  for (;;) {
    Key key = screen_.waitKey();
    if (key == kDeleteKey) return State::Delete;
    bool keep = typesLetter(key, kKeepLetter);
    if (keep || typesLetter(key, kMenuLetter)) {
      screen_.moveCursor(belowStatement(1, kFirstColumn));
      screen_.writeLine(eraser_);
      return keep ? State::Keep : State::FinalDefinition;
    }
    // Any other key is passed over without a sound, so a stray key cannot disturb the screen.
  }
}

RestatementFlow::State RestatementFlow::deleteStatement() {
  screen_.moveCursor(belowStatement(0, kFirstColumn));
  screen_.writeLine(eraser_);
  screen_.writeLine(kDeleteHint);
  // The next entry goes on the row the deleted statement stood on.
  return State::StatementEntry;
}

RestatementFlow::State RestatementFlow::keepStatement() {
  log_.append(LogKind::Kept, shownStatement_);
  screen_.moveCursor(belowStatement(2, kFirstColumn));
  screen_.writeLine(eraser_);
  screen_.writeLine(eraser_);
  screen_.moveCursor(belowStatement(4, kFirstColumn));
  screen_.writeLine(kKeepHint);
  ++statementRow_;
  return State::StatementEntry;
}

void RestatementFlow::saveFinalDefinition() {
  // The cursor stands at column 1, two rows below the erased key prompt.
  screen_.writeLine();
  screen_.writeLine(kFinalPrompt);
  finalDefinition_ = screen_.readLine("");
  // As typed: `def` cannot hold every text as it stands.
  log_.append(LogKind::Definition, finalDefinition_);
  // Written before the menu is looked for: a missing menu must not lose the definition.
  writeProblemFile(finalDefinition_);
  screen_.resetWindow();
  screen_.clearWindow();
  screen_.startProgram(kMenuProgram);
}

}  // namespace vanto
