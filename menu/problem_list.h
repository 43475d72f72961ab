// The screen that lists the session's problems by number, with their definition (or, before one,
// their first statement), last use and counts, for the user to switch to one.
#pragma once

#include <optional>

#include "console/text_screen.h"
#include "store/session_store.h"

namespace vanto {

// Runs until Enter, which gives the problem under the cursor, or Escape, which gives nothing.
std::optional<int> chooseProblem(TextScreen& screen, SessionStore& store, int current);

}  // namespace vanto
