// One menu to a session folder: the lock it takes at start and keeps while its programs run.
#pragma once

#include <string_view>

namespace vanto {

// Returns once this process holds the lock on the session folder (the current directory); when
// another menu holds it, says so on stderr, naming the folder, and exits 1 having written nothing.
// The lock outlives the exec of the programs the menu starts, and is found again by the menu they
// start in turn.
void holdSessionLock(std::string_view program);

}  // namespace vanto
