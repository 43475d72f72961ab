// The signals from outside that end a program: each puts the terminal back before it acts.
#pragma once

#include <signal.h>

namespace vanto {

// Every signal whose default action ends the process and that another process may send,
// the real-time ones included; not those that report a fault of the program itself.
sigset_t endingSignals();

}  // namespace vanto
