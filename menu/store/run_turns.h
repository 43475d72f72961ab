// The order in which an ideagen run's suggestions and choices happened: each suggestion, then
// the choice it led to, and after them any choice no suggestion led to.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace vanto {

struct RunTurn {
  std::optional<std::size_t> suggestion;  // places in the run's files, from 0
  std::optional<std::size_t> choice;
  friend bool operator==(const RunTurn&, const RunTurn&) = default;
};

std::vector<RunTurn> runTurns(std::size_t suggestions, std::size_t choices);

}  // namespace vanto
