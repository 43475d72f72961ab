// The colours ideagen draws in, named by what they colour; its ground is the kit's.
#pragma once

#include "console/colours.h"

namespace vanto {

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

}  // namespace vanto
