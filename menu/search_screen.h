// The screen that finds ideas, choices, suggestions, statements and definitions across all the
// session's problems, newest first, each with its problem and time.
#pragma once

#include <optional>

#include "console/text_screen.h"
#include "store/session_store.h"

namespace vanto {

// The most hits one search lists.
inline constexpr std::size_t kSearchHitLimit = 500;

// Asks for the words, lists the hits and runs until Enter on a hit, which gives the hit's
// problem, or Escape (or no words), which gives nothing.
std::optional<int> searchAll(TextScreen& screen, SessionStore& store);

}  // namespace vanto
