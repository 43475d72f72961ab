#include "idea_flow.h"

#include <chrono>
#include <utility>

#include "console/key.h"
#include "files/idea_cycle.h"
#include "files/problem_file.h"
#include "files/record_file.h"
#include "header_block.h"
#include "ideagen_colours.h"
#include "kit/program_names.h"
#include "kit/screen_pieces.h"

namespace vanto {

namespace {

constexpr Position kProblemPlace{5, 1};
constexpr std::string_view kWhatIsYourProblem = "    What is your problem ";
constexpr std::string_view kYourProblemIs = " your problem is ";
constexpr std::string_view kSearching = " SEARCHING  ";
constexpr Position kFirstSearchingPlace{12, 30};
constexpr Position kSearchingPlace{23, 30};
constexpr std::string_view kThatSuggestsToMe = "That suggests to me ";
constexpr Position kSuggestionPlace{6, 3};
constexpr std::string_view kMenuKeyPrompt =
    " If you would like to return  to the MENU enter M otherwise press RETURN";
constexpr Position kMenuKeyPromptPlace{20, 3};
constexpr char kMenuLetter = 'M';

// Two runs of 255 blanks from row 6, which reach the first " SEARCHING  " on row 12.
constexpr Position kSuggestionAreaPlace{6, 1};
constexpr std::size_t kSuggestionAreaBlanks = 255;
constexpr int kSuggestionAreaRuns = 2;

// Blanks rows 6 to 8 and 10 to 12 and the start of rows 9 and 13 in the colour in effect.
void clearSuggestionArea(TextScreen& screen) {
  screen.moveCursor(kSuggestionAreaPlace);
  for (int run = 0; run < kSuggestionAreaRuns; ++run) {
    screen.writeLine(std::string(kSuggestionAreaBlanks, ' '));
  }
}

}  // namespace

IdeaFlow::IdeaFlow(TextScreen& screen, WordStore& store, SeededRandom& random)
    : screen_(screen),
      store_(store),
      random_(random),
      panel_(screen, store),
      capture_(screen),
      log_(LoggingProgram::Ideagen, std::chrono::system_clock::now()) {
  screen_.onRefusedLine(
      [log = log_](std::string_view line) { log.append(LogKind::Refused, line); });
}

void IdeaFlow::run() {
  startUp();
  for (;;) {
    takeTurn();
    if (turnCounter_ < kTurnsPerCycle) {
      ++turnCounter_;
      showNextSuggestionScreen();
    } else {
      endCycle();
    }
  }
}

void IdeaFlow::startUp() {
  showStartScreen(screen_);
  screen_.waitAnyKey();
  // The moment a person presses the start key differs from run to run far more than the moment
  // a program starts.
  random_.seedRandom();
  screen_.clearWindow();

  problemText_ = readProblemFile();
  showHeader(screen_, problemText_, workingText_);
  screen_.moveCursor(kProblemPlace);
  if (problemText_.empty()) {
    screen_.write(kWhatIsYourProblem);
    problemText_ = screen_.readLine("");
  } else {
    screen_.write(kYourProblemIs);
    screen_.writeLine(problemText_);
  }
  showSearching(kFirstSearchingPlace, kFirstSearchingColours);

  workingText_ = problemText_;
  suggestion_ = store_.buildPhrase(workingText_);
  showHeader(screen_, problemText_, workingText_);
  clearSuggestionArea(screen_);
}

void IdeaFlow::takeTurn() {
  showSuggestion(kSuggestionColours);
  screen_.moveCursor(kMenuKeyPromptPlace);
  screen_.writeLine(kMenuKeyPrompt);
  // Leaving here stores nothing: the suggestion was only looked at, not answered.
  if (typesLetter(screen_.waitKey(), kMenuLetter)) screen_.startProgram(kMenuProgram);
  clearPromptArea(screen_);
  storeRecord(RecordFile::Suggestions, counters_.suggestions, suggestion_, screen_.textEncoding());

  workingText_ = panel_.askChoice();
  showSearching(kSearchingPlace, kSearchingColours);
  storeRecord(RecordFile::Responses, counters_.responses, workingText_, screen_.textEncoding());
  // The record keeps what fits; the rest would be lost but for the log.
  if (workingText_.size() > kRecordLength) log_.append(LogKind::Choice, workingText_);
  ++counters_.responses;
  ++counters_.suggestions;
}

void IdeaFlow::endCycle() {
  showNextSuggestionScreen();
  showSuggestion(kExtraSuggestionColours);
  screen_.writeLine();
  storeRecord(RecordFile::Suggestions, counters_.suggestions, suggestion_, screen_.textEncoding());
  ++counters_.suggestions;

  IdeaCapture::Captured captured = capture_.captureIdeas(problemText_, workingText_, counters_);
  workingText_ = std::move(captured.workingText);
  counters_.ideas = captured.nextIdea;
  turnCounter_ = 1;
  showNextSuggestionScreen();
  screen_.setColours(kScreenColours);
}

void IdeaFlow::showSuggestion(Colours colours) {
  screen_.setColours(colours);
  screen_.moveCursor(kSuggestionPlace);
  screen_.write(kThatSuggestsToMe);
  screen_.writeLine(suggestion_);
}

void IdeaFlow::showSearching(Position place, Colours colours) {
  screen_.setColours(colours);
  screen_.moveCursor(place);
  screen_.writeLine(kSearching);
  screen_.setColours(kScreenColours);
}

void IdeaFlow::showNextSuggestionScreen() {
  suggestion_ = store_.buildPhrase(workingText_);
  screen_.clearWindow();
  showHeader(screen_, problemText_, workingText_);
}

}  // namespace vanto
