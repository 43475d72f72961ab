#include "console/colour_plan.h"

#include "console/colours.h"

namespace vanto {

namespace {

// The PC numbers its colours blue-green-red, ANSI red-green-blue.
constexpr std::array<int, 8> kAnsiOfPc{0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kBrightBit = 8;

int ansiColour(int pc) {
  return kAnsiOfPc[static_cast<std::size_t>(pc & 7)] + (pc & kBrightBit);
}

CellLook& lookOf(ColourPlan& plan, int foreground, int background) {
  return plan.looks[static_cast<std::size_t>(background * kPcForegrounds + foreground)];
}

// Without colours, bold stands for a bright foreground and reverse video for any background.
ColourPlan monochrome() {
  ColourPlan plan;
  for (int background = 0; background < kPcBackgrounds; ++background) {
    for (int foreground = 0; foreground < kPcForegrounds; ++foreground) {
      CellLook& look = lookOf(plan, foreground, background);
      look.bold = (foreground & kBrightBit) != 0;
      look.reverse = background != kBlack;
    }
  }
  return plan;
}

}  // namespace

ColourPlan planColours(TerminalColours terminal) {
  if (!terminal.hasColours) return monochrome();
  bool sixteen = terminal.colours >= kPcForegrounds;
  int foregrounds = sixteen ? kPcForegrounds : kPcForegrounds / 2;
  int combinations = foregrounds * kPcBackgrounds;
  int definable = terminal.pairs - 1;  // pair 0 cannot be defined

  ColourPlan plan;
  // Pair 0 left as the terminal's own colours is what curses falls back to after every update,
  // so that costs one short reset per typed key instead of two colour settings. Black on black
  // shows no character: drawn as a blank in the pair of white on black it needs no pair of its
  // own, which is the one pair a terminal of 8 colours and 64 pairs is short of.
  bool shareBlackOnBlack = definable == combinations - 1;
  plan.defaultColours = definable >= combinations - 1;
  std::vector<int> pairOf(static_cast<std::size_t>(combinations), 0);
  int next = 1;
  for (int index = 0; index < combinations; ++index) {
    int pair = 0;
    if (plan.defaultColours) {
      if (shareBlackOnBlack && index == 0) continue;
      pair = next++;
    } else {
      // Too few pairs for every combination: pair 0, which shows white on black where the
      // terminal's colours are not kept, stands in for the commonest one, 7 on 0, and
      // combinations past the last pair fall back to it.
      pair = (index - kWhite + combinations) % combinations;
      if (pair >= terminal.pairs) pair = 0;
    }
    pairOf[static_cast<std::size_t>(index)] = pair;
    if (pair != 0) {
      plan.pairs.push_back(
          {pair, ansiColour(index % foregrounds), ansiColour(index / foregrounds)});
    }
  }

  for (int background = 0; background < kPcBackgrounds; ++background) {
    for (int foreground = 0; foreground < kPcForegrounds; ++foreground) {
      int shown = sixteen ? foreground : foreground & 7;
      CellLook& look = lookOf(plan, foreground, background);
      if (shareBlackOnBlack && shown == kBlack && background == kBlack) {
        look.pair = pairOf[static_cast<std::size_t>(kWhite)];
        look.blank = true;
        continue;
      }
      look.pair = pairOf[static_cast<std::size_t>(background * foregrounds + shown)];
      // Without the bright colours, bold is how terminals show a bright foreground.
      look.bold = !sixteen && (foreground & kBrightBit) != 0;
    }
  }
  return plan;
}

}  // namespace vanto
