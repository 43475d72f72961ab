// The names the kit's programs go by: their module names, and what they start one another by.
#pragma once

#include <string_view>

namespace vanto {

inline constexpr std::string_view kMenuProgram = "menu";
inline constexpr std::string_view kRestateProgram = "restate";
inline constexpr std::string_view kIdeagenProgram = "ideagen";

}  // namespace vanto
