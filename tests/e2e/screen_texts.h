// The texts of the programs' screens that end-to-end tests wait for, each named once; and the
// error texts of the fatal stops they expect.
#pragma once

#include <string_view>

namespace vanto::e2e {

inline constexpr std::string_view kPressAnyKeyToStart = "Press any key to start";
inline constexpr std::string_view kPressAnyKeyToContinue = "Press any key to continue";
inline constexpr std::string_view kHitAnyKey = "Hit any key to return to system";

inline constexpr std::string_view kRestateKeyPrompt = "Press 'K' to keep";

inline constexpr std::string_view kIdeagenMenuKeyPrompt = "enter M otherwise press RETURN";
inline constexpr std::string_view kIdeagenOwnIdeaPhrase = "ENTER ONE IDEA OF YOUR OWN";
inline constexpr std::string_view kIdeagenAreYouSure = "are you sure ? y/n.";
// After the extra suggestion, before the capture stage's listings.
inline constexpr std::string_view kIdeagenPressAnyKey = "press any key";
inline constexpr std::string_view kIdeagenIdeaPrompt = "Tell me any idea";
inline constexpr std::string_view kIdeagenAnyMore = "Any more ?";
inline constexpr std::string_view kIdeagenMenuQuestion = "Enter y/n.";

inline constexpr std::string_view kMenuHelp = "Press a number or a first letter";
inline constexpr std::string_view kMenuReviewHeads = " P E  Idea";

inline constexpr std::string_view kAccessError = "Path/File access error";
inline constexpr std::string_view kDiskFull = "Disk full";
inline constexpr std::string_view kTooManyFiles = "Too many files";

}  // namespace vanto::e2e
