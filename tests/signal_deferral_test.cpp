#include "files/signal_deferral.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "files/ending_signals.h"
#include "text/failure.h"

namespace vanto {
namespace {

volatile sig_atomic_t gDelivered = 0;

extern "C" void countDelivery(int) {
  gDelivered = gDelivered + 1;
}

bool blocked(int signalNumber) {
  sigset_t mask;
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, signalNumber) == 1;
}

TEST(SignalDeferral, HoldsBackEveryEndingSignalUntilItGoes) {
  const int signals[] = {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGUSR1, SIGALRM, SIGRTMIN, SIGRTMAX};
  struct sigaction counting {};
  counting.sa_handler = countDelivery;
  struct sigaction previous {};
  sigaction(SIGUSR1, &counting, &previous);
  gDelivered = 0;
  // A failure thrown while the guard holds lets the signal through as it unwinds, before
  // whoever catches it waits for anything.
  try {
    SignalDeferral deferral;
    for (int signalNumber : signals) EXPECT_TRUE(blocked(signalNumber)) << signalNumber;
    raise(SIGUSR1);
    EXPECT_EQ(gDelivered, 0) << "it waits while the guard holds";
    throw Failure(ErrorCode::DiskFull);
  } catch (const Failure&) {
    EXPECT_EQ(gDelivered, 1) << "and takes effect once the guard has gone";
  }
  for (int signalNumber : signals) EXPECT_FALSE(blocked(signalNumber)) << signalNumber;
  sigaction(SIGUSR1, &previous, nullptr);
}

TEST(EndingSignals, AreThoseThatEndTheProcessFromOutsideOnly) {
  sigset_t ending = endingSignals();
  for (int signalNumber : {SIGHUP, SIGQUIT, SIGXCPU, SIGPOLL, SIGSYS, SIGRTMIN, SIGRTMAX}) {
    EXPECT_EQ(sigismember(&ending, signalNumber), 1) << signalNumber;
  }
  // Faults of the program itself, signals that do not end it, and the two that are ignored.
  for (int signalNumber :
       {SIGSEGV, SIGABRT, SIGCHLD, SIGWINCH, SIGCONT, SIGTSTP, SIGPIPE, SIGXFSZ}) {
    EXPECT_EQ(sigismember(&ending, signalNumber), 0) << signalNumber;
  }
}

}  // namespace
}  // namespace vanto
