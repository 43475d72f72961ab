#include "header_block.h"

#include <string>

#include "colours.h"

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

}  // namespace

// Every write goes through the fit rule on purpose: a problem or working text too long for the
// rest of its row starts on the row below, and the rows drawn after it may then cover it.
void showHeader(TextScreen& screen, std::string_view problemText, std::string_view workingText) {
  setColours(screen, kHeaderColours);
  screen.resetWindow();
  screen.moveCursor(kTopAsterisksAt);
  screen.writeLine(kAsterisks);
  screen.moveCursor(kProblemBannerAt);
  screen.writeLine(kProblemBanner);
  screen.moveCursor(kProblemTextAt);
  screen.writeLine(problemText);
  screen.moveCursor(kBottomAsterisksAt);
  screen.writeLine(kAsterisks);

  setColours(screen, kScreenColours);
  screen.moveCursor(kLastIdeaAt);
  screen.writeLine(kBlankBanner);
  screen.moveCursor(kLastIdeaAt);
  screen.write(kLastIdea);
  screen.writeLine(workingText);
}

}  // namespace vanto
