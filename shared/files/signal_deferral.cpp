#include "files/signal_deferral.h"

#include "files/ending_signals.h"

namespace vanto {

SignalDeferral::SignalDeferral() {
  sigset_t ending = endingSignals();
  held_ = sigprocmask(SIG_BLOCK, &ending, &previous_) == 0;
}

SignalDeferral::~SignalDeferral() {
  if (held_) sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace vanto
