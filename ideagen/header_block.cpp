#include "header_block.h"

#include <string>

#include "ideagen_colours.h"
#include "kit/screen_pieces.h"
#include "text/text_encoding.h"

namespace vanto {

namespace {

constexpr std::size_t kBannerWidth = 79;
const std::string kAsterisks(kBannerWidth, '*');
constexpr std::string_view kProblemBanner =
    "                             Problem is                                        ";
constexpr std::string_view kLastIdea = " Last idea : ";
const std::string kBlankBanner(kBannerWidth, ' ');

constexpr Position kTopAsterisksAt{1, 1};
constexpr Position kProblemBannerAt{2, 1};
constexpr Position kProblemTextAt{3, 3};
constexpr Position kBottomAsterisksAt{4, 1};
constexpr Position kLastIdeaAt{5, 1};

// What each text's row holds behind what comes before it: columns 3 to 80, and what " Last
// idea : " leaves of row 5.
constexpr std::size_t kProblemRoom = kScreenColumns - (kProblemTextAt.column - 1);
constexpr std::size_t kWorkingRoom = kScreenColumns - kLastIdea.size();
constexpr std::string_view kCutShort = "...";

// A text too long for its room is cut to end in "..." at column 80. Written whole, the fit rule
// would start it on the row below, where the asterisks or the suggestion then cover it. The room
// is counted in characters, so that a UTF-8 text is cut between two of them.
std::string fitted(std::string_view text, std::size_t room, TextEncoding encoding) {
  std::u32string characters = charactersOf(text, encoding);
  if (characters.size() <= room) return std::string(text);
  characters.resize(room - kCutShort.size());
  return bytesOf(characters, encoding) + std::string(kCutShort);
}

}  // namespace

void showHeader(TextScreen& screen, std::string_view problemText, std::string_view workingText) {
  screen.setColours(kHeaderColours);
  screen.resetWindow();
  screen.moveCursor(kTopAsterisksAt);
  screen.writeLine(kAsterisks);
  screen.moveCursor(kProblemBannerAt);
  screen.writeLine(kProblemBanner);
  screen.moveCursor(kProblemTextAt);
  screen.writeLine(fitted(problemText, kProblemRoom, screen.textEncoding()));
  screen.moveCursor(kBottomAsterisksAt);
  screen.writeLine(kAsterisks);

  screen.setColours(kScreenColours);
  screen.moveCursor(kLastIdeaAt);
  screen.writeLine(kBlankBanner);
  screen.moveCursor(kLastIdeaAt);
  screen.write(kLastIdea);
  screen.writeLine(fitted(workingText, kWorkingRoom, screen.textEncoding()));
}

}  // namespace vanto
