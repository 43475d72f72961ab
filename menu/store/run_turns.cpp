#include "store/run_turns.h"

#include <algorithm>

#include "files/idea_cycle.h"

namespace vanto {

std::vector<RunTurn> runTurns(std::size_t suggestions, std::size_t choices) {
  std::vector<RunTurn> turns;
  std::size_t choicesMet = 0;
  for (std::size_t s = 0; s < suggestions; ++s) {
    RunTurn turn{s, choiceLedTo(s)};
    if (turn.choice && *turn.choice >= choices) turn.choice.reset();
    if (turn.choice) choicesMet = std::max(choicesMet, *turn.choice + 1);
    turns.push_back(turn);
  }
  for (std::size_t c = choicesMet; c < choices; ++c) turns.push_back({std::nullopt, c});
  return turns;
}

}  // namespace vanto
