#include "header_block.h"

#include <string>

#include "ideagen_colours.h"
#include "kit/screen_pieces.h"
#include "text/cut_to_fit.h"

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
// idea : " leaves of row 5. A text too long for its room is cut to end in "..." at column 80:
// written whole, the fit rule would start it on the row below, where the asterisks or the
// suggestion then cover it.
constexpr std::size_t kProblemRoom = kScreenColumns - (kProblemTextAt.column - 1);
constexpr std::size_t kWorkingRoom = kScreenColumns - kLastIdea.size();

}  // namespace

void showHeader(TextScreen& screen, std::string_view problemText, std::string_view workingText) {
  screen.setColours(kHeaderColours);
  screen.resetWindow();
  screen.moveCursor(kTopAsterisksAt);
  screen.writeLine(kAsterisks);
  screen.moveCursor(kProblemBannerAt);
  screen.writeLine(kProblemBanner);
  screen.moveCursor(kProblemTextAt);
  screen.writeLine(cutToFit(problemText, kProblemRoom, screen.textEncoding()));
  screen.moveCursor(kBottomAsterisksAt);
  screen.writeLine(kAsterisks);

  screen.setColours(kScreenColours);
  screen.moveCursor(kLastIdeaAt);
  screen.writeLine(kBlankBanner);
  screen.moveCursor(kLastIdeaAt);
  screen.write(kLastIdea);
  screen.writeLine(cutToFit(workingText, kWorkingRoom, screen.textEncoding()));
}

}  // namespace vanto
