#include "idea_capture.h"

#include "files/record_file.h"
#include "header_block.h"
#include "ideagen_colours.h"
#include "kit/program_names.h"
#include "kit/screen_pieces.h"
#include "record_listing.h"
#include "text/text_encoding.h"

namespace vanto {

namespace {

// The review lists scroll inside rows 8 to 21; typing and messages scroll inside rows 22 to 24,
// so neither disturbs the other or the header.
constexpr int kListingTop = 8;
constexpr int kListingBottom = 21;
constexpr int kEntryTop = 22;
constexpr int kEntryBottom = 24;
constexpr int kEntryRows = kEntryBottom - kEntryTop + 1;

constexpr std::string_view kIndent = "    ";
constexpr std::string_view kPressAnyKey = "press any key ";
constexpr std::string_view kMostRecentIdeas = "most recent ideas:";
constexpr std::string_view kIdeaPrompt =
    " Tell me any idea that you may have ( or press RETURN if none arise)";
constexpr std::string_view kTooLong = "        TOO LONG - RE-ENTER !";
constexpr std::string_view kAnyMore = "Any more ? (just enter the idea or simply press return)";
// The five blanks after "and" put "effective" under "Do" when the row wraps.
constexpr std::string_view kMenuQuestion =
    " Do you want to return to the MENU to pick out those which are practical and     "
    "effective ideas ? Enter y/n.";
constexpr std::string_view kJustWaitIndent = "                 ";
constexpr std::string_view kJustWait = "OK ! Just wait a moment";

}  // namespace

IdeaCapture::Captured IdeaCapture::captureIdeas(std::string_view problemText,
                                                std::string_view workingText,
                                                const RecordCounters& counters) {
  Captured captured{std::string(workingText), counters.ideas};
  screen_.setColours(kReviewColours);
  screen_.write(kIndent);
  screen_.writeLine(kPressAnyKey);
  screen_.waitAnyKey();
  screen_.clearWindow();
  showHeader(screen_, problemText, workingText);

  screen_.setWindow(kListingTop, kListingBottom);
  screen_.setColours(kScreenColours);
  screen_.write(kIndent);
  screen_.writeLine(kMostRecentIdeas);
  screen_.writeLine();
  listRecentRecords(screen_, RecordFile::Ideas, captured.nextIdea);
  listRecentRecords(screen_, RecordFile::Responses, counters.responses);
  listRecentRecords(screen_, RecordFile::Suggestions, counters.suggestions);
  screen_.resetWindow();

  // A one-character line is taken for a slip of the finger: the prompt starts over, unstored.
  std::string idea;
  do {
    screen_.setWindow(kEntryTop, kEntryBottom);
    screen_.setColours(kOwnIdeaColours);
    for (int row = 0; row < kEntryRows; ++row) screen_.writeLine(std::string(kScreenColumns, ' '));
    screen_.writeLine(kIdeaPrompt);
    for (;;) {
      idea = screen_.readLine("");
      if (idea.size() > kLongestIdea) {
        screen_.writeLine(kTooLong);
        continue;
      }
      // A slip of the finger is one character, of however many bytes.
      if (characterCount(idea, screen_.textEncoding()) <= 1) break;
      captured.workingText = idea;
      storeRecord(RecordFile::Ideas, captured.nextIdea, idea, screen_.textEncoding());
      ++captured.nextIdea;
      screen_.writeLine(kAnyMore);
    }
  } while (!idea.empty());

  // The question is asked once; a reply that is neither yes nor no only gets a new "? ".
  screen_.writeLine(kMenuQuestion);
  for (;;) {
    std::string answer = screen_.readLine("");
    if (answer == "y" || answer == "Y") screen_.startProgram(kMenuProgram);
    if (answer == "n" || answer == "N") break;
  }
  screen_.write(kJustWaitIndent);
  screen_.setColours(kJustWaitColours);
  screen_.writeLine(kJustWait);
  screen_.setColours(kScreenColours);
  screen_.resetWindow();
  return captured;
}

}  // namespace vanto
