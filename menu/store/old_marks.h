// The marks file of a session folder from before the store: the flags, a tab and the text of
// each idea or choice the user marked, read once when the folder is taken into the store.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/marks.h"

namespace vanto {

inline constexpr std::string_view kOldMarksFile = "marks.txt";

// Each text marked, once, with its flags, in the order of the file; lines it cannot read, and
// texts with no flag, are left out.
std::vector<std::pair<std::string, MarkFlags>> parseOldMarks(std::string_view bytes);

}  // namespace vanto
