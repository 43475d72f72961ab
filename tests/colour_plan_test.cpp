#include "console/colour_plan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace vanto {
namespace {

// ANSI numbers of the PC colours 0-7: black, blue, green, cyan, red, magenta, brown, white.
constexpr int kAnsiOfPc[] = {0, 4, 2, 6, 1, 5, 3, 7};

Attribute colours(int foreground, int background) {
  return Attribute::of(foreground, background, false);
}

// The pairs are defined once each, within the terminal's range, and never pair 0.
std::map<int, PairColours> checkedPairs(const ColourPlan& plan, int pairs) {
  std::map<int, PairColours> byNumber;
  for (const PairColours& pair : plan.pairs) {
    EXPECT_GT(pair.pair, 0);
    EXPECT_LT(pair.pair, pairs);
    EXPECT_TRUE(byNumber.emplace(pair.pair, pair).second) << "pair " << pair.pair << " twice";
  }
  return byNumber;
}

struct ColourTerminalCase {
  std::string name;
  TerminalColours terminal;
  bool sixteen;  // bright colours of their own, not bold
};

TEST(ColourPlan, EveryCombinationShowsItsOwnColoursWithTheTerminalsColoursKept) {
  const ColourTerminalCase cases[] = {
      {"8 colours, 64 pairs (screen, linux)", {true, 8, 64}, false},
      {"8 colours, many pairs", {true, 8, 32767}, false},
      {"16 colours, 256 pairs", {true, 16, 256}, true},
      {"256 colours (xterm-256color, tmux-256color)", {true, 256, 65536}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ColourPlan plan = planColours(c.terminal);
    EXPECT_TRUE(plan.defaultColours);
    std::map<int, PairColours> pairs = checkedPairs(plan, c.terminal.pairs);
    std::set<std::pair<int, int>> shown;
    for (int background = 0; background < kPcBackgrounds; ++background) {
      for (int foreground = 0; foreground < kPcForegrounds; ++foreground) {
        SCOPED_TRACE(std::to_string(foreground) + " on " + std::to_string(background));
        const CellLook& look = plan.look(colours(foreground, background));
        bool bright = foreground >= 8;
        int expectedForeground = kAnsiOfPc[foreground % 8] + (c.sixteen && bright ? 8 : 0);
        if (look.blank) {
          // Only where no character would show: the same colour on itself.
          EXPECT_EQ(expectedForeground, kAnsiOfPc[background]);
          EXPECT_EQ(pairs.at(look.pair).background, kAnsiOfPc[background]);
          continue;
        }
        ASSERT_TRUE(pairs.contains(look.pair)) << "pair " << look.pair << " is not defined";
        EXPECT_EQ(pairs.at(look.pair).foreground, expectedForeground);
        EXPECT_EQ(pairs.at(look.pair).background, kAnsiOfPc[background]);
        EXPECT_EQ(look.bold, !c.sixteen && bright);
        EXPECT_FALSE(look.reverse);
        shown.insert({expectedForeground, kAnsiOfPc[background]});
      }
    }
    EXPECT_EQ(shown.size(), pairs.size()) << "one pair per combination shown";
  }
}

TEST(ColourPlan, The64PairsOf8ColoursLeaveOnlyBlackOnBlackWithoutAPair) {
  ColourPlan plan = planColours({true, 8, 64});
  EXPECT_EQ(plan.pairs.size(), 63u);
  EXPECT_EQ(plan.look(colours(0, 0)),
            (CellLook{plan.look(colours(7, 0)).pair, false, false, true}));
  EXPECT_TRUE(plan.look(colours(8, 0)).blank) << "bold black shows as black with 8 colours";
  // The typed text of the programs: bright white on blue, white made bold.
  const CellLook& typed = plan.look(colours(15, 1));
  EXPECT_TRUE(typed.bold);
  EXPECT_FALSE(typed.blank);
}

TEST(ColourPlan, TooFewPairsGiveWhiteOnBlackToPairZero) {
  // Pair 0 is then curses' white on black, not the terminal's own colours.
  ColourPlan plan = planColours({true, 8, 16});
  EXPECT_FALSE(plan.defaultColours);
  EXPECT_EQ(plan.look(colours(7, 0)).pair, 0);
  EXPECT_EQ(plan.look(colours(15, 0)), (CellLook{0, true, false, false}));
  std::map<int, PairColours> pairs = checkedPairs(plan, 16);
  EXPECT_EQ(pairs.size(), 15u);
  // 0 on 1 comes right after 7 on 0 and gets pair 1; past pair 15 everything falls back to 0.
  EXPECT_EQ(plan.look(colours(0, 1)).pair, 1);
  EXPECT_EQ(pairs.at(1), (PairColours{1, 0, 4}));
  EXPECT_EQ(plan.look(colours(7, 7)).pair, 0);
}

TEST(ColourPlan, WithoutColoursBoldIsBrightAndReverseIsAnyBackground) {
  ColourPlan plan = planColours({false, 0, 0});
  EXPECT_TRUE(plan.pairs.empty());
  EXPECT_EQ(plan.look(colours(7, 0)), (CellLook{0, false, false, false}));
  EXPECT_EQ(plan.look(colours(15, 0)), (CellLook{0, true, false, false}));
  EXPECT_EQ(plan.look(colours(15, 1)), (CellLook{0, true, true, false}));
  EXPECT_EQ(plan.look(colours(2, 4)), (CellLook{0, false, true, false}));
}

}  // namespace
}  // namespace vanto
