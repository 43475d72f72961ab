// The attribute of a cell of the kit's ground, as the screen holds it: the tests that check
// colours compare cells with it.
#pragma once

#include "console/cell.h"
#include "kit/screen_pieces.h"

namespace vanto::test_support {

inline constexpr Attribute kWhiteOnBlue =
    Attribute::of(kScreenColours.foreground, kScreenColours.background, false);

}  // namespace vanto::test_support
