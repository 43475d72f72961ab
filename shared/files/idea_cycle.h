// How one cycle of ideagen lies in its record files: four turns, each a suggestion and the choice
// it led to, then one extra suggestion, which leads to the user's own ideas instead.
#pragma once

#include <cstddef>
#include <optional>

namespace vanto {

inline constexpr int kTurnsPerCycle = 4;
inline constexpr std::size_t kSuggestionsPerCycle = kTurnsPerCycle + 1;
inline constexpr std::size_t kChoicesPerCycle = kTurnsPerCycle;

// The place of the choice that the suggestion at this place led to, places counted from 0 in
// their files of one run; none for a cycle's extra suggestion.
constexpr std::optional<std::size_t> choiceLedTo(std::size_t suggestion) {
  const std::size_t place = suggestion % kSuggestionsPerCycle;
  if (place >= kChoicesPerCycle) return std::nullopt;
  return suggestion / kSuggestionsPerCycle * kChoicesPerCycle + place;
}

}  // namespace vanto
