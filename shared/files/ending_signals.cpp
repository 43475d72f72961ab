#include "files/ending_signals.h"

#include <initializer_list>

namespace vanto {

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signalNumber : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                           SIGPROF, SIGXCPU, SIGPOLL, SIGTRAP, SIGSYS, SIGSTKFLT, SIGPWR}) {
    sigaddset(&set, signalNumber);
  }
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
    sigaddset(&set, signalNumber);
  }
  return set;
}

}  // namespace vanto
