// Holds back the signals that end a program for as long as a file is being replaced.
#pragma once

#include <signal.h>

namespace vanto {

// While one exists, a signal that would end the program (a hangup, Ctrl+C from outside, a
// termination request, ...) waits; it takes effect, as it would have, once the guard goes. So a
// file being replaced is never left half done, nor its temporary copy behind. A failure unwinds
// through the guard before the fatal stop waits for its key, so the signals can end that wait.
class SignalDeferral {
 public:
  SignalDeferral();
  ~SignalDeferral();
  SignalDeferral(const SignalDeferral&) = delete;
  SignalDeferral& operator=(const SignalDeferral&) = delete;

 private:
  sigset_t previous_{};
  bool held_ = false;
};

}  // namespace vanto
