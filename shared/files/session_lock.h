// One process at a time writes into a session folder: the lock the menu takes at start and keeps
// while its programs run, and that restate and ideagen take when started by hand.
#pragma once

#include <string_view>

namespace vanto {

// Returns once this process holds the lock on the session folder (the current directory); when
// another process holds it, says so on stderr, naming the folder, and exits 1 having written
// nothing. The lock outlives the exec of the programs the menu starts, and is found again by the
// menu they start in turn.
void holdSessionLock(std::string_view program);

// The same lock for restate and ideagen, on their folder and, where that folder is a problem's
// working folder inside a session folder, on the session folder too, shared with the programs in
// the working folders beside it. Started by the menu, which holds the lock on either of the two,
// they run as they are; while another process holds one of them, they say so as the menu does and
// exit 1. Where no lock can be taken at all (a folder that cannot be opened, a file system without
// locks), they run as they would without one.
void holdProgramLock(std::string_view program);

}  // namespace vanto
