// How each program runs its flow: the one place where a failure becomes the fatal stop.
#pragma once

#include "console/text_screen.h"
#include "text/failure.h"

namespace vanto {

// Makes and runs the flow to its end (a flow may fail while it is made, reading its files). A
// Failure thrown anywhere below has unwound to here, every file on its way closed and every
// signal it held back let through, and is then the fatal stop of its condition at the place it
// was thrown. The tests run the flows through this too.
template <typename Run>
void runFlow(TextScreen& screen, Run&& run) {
  try {
    run();
  } catch (const Failure& failure) {
    screen.fatalError(failure.code(), failure.where());
  }
}

}  // namespace vanto
