// The kit's colours: the CGA text palette by name, and every colour pair the programs draw in,
// named by what it colours.
#pragma once

#include "console/text_screen.h"

namespace vanto {

// CGA numbers. A foreground of kBlinking plus a colour shows that colour blinking.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kWhite = 7;
inline constexpr int kLightGreen = 10;
inline constexpr int kYellow = 14;
inline constexpr int kBrightWhite = 15;
inline constexpr int kBlinking = 16;

struct Colours {
  int foreground;
  int background;
};

// The ground of every screen of the kit.
inline constexpr Colours kScreenColours{kBrightWhite, kBlue};

// ideagen.
inline constexpr Colours kHeaderColours{kYellow, kRed};  // the header's frame and problem
inline constexpr Colours kSuggestionColours{kBrightWhite, kGreen};  // with the menu-key prompt
inline constexpr Colours kExtraSuggestionColours{kBrightWhite, kCyan};
inline constexpr Colours kFirstSearchingColours{kBlinking + kWhite, kBlack};
inline constexpr Colours kSearchingColours{kBlinking + kLightGreen, kBlack};
// Where the user's own idea is asked for: the panel's phrase and the capture stage's entry rows.
inline constexpr Colours kOwnIdeaColours{kBrightWhite, kGreen};
inline constexpr Colours kWordBoxColours{kBrightWhite, kRed};
// The capture stage's ground and its listings of records.
inline constexpr Colours kReviewColours{kBrightWhite, kRed};
inline constexpr Colours kListingHeadingColours{kYellow, kBlue};
inline constexpr Colours kJustWaitColours{kBlinking + kBlack, kGreen};

// menu.
inline constexpr Colours kHighlightColours{kBrightWhite, kCyan};
inline constexpr Colours kShortlistColours{kYellow, kBlue};
inline constexpr Colours kShortlistHighlightColours{kYellow, kCyan};

inline void setColours(TextScreen& screen, Colours colours) {
  screen.setColor(colours.foreground, colours.background);
}

}  // namespace vanto
