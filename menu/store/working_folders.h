// Where each problem's programs run: a working folder of its own inside the session folder,
// problem-N, holding def, y, i, c and the programs' log, with menu, restate and ideagen linked
// in, since the programs start one another from their current folder. The session's lock stays on
// the session folder, the working folder's parent.
#pragma once

#include <filesystem>

#include "files/session_layout.h"

namespace vanto {

// Seen from the session folder.
std::filesystem::path workingFolder(int problem);

// Makes the problem's working folder (0700) in the current folder when it is not there, with the
// programs linked in from the session folder.
void prepareWorkingFolder(int problem);

// When the current folder is a problem's working folder, moves to its session folder: the
// programs come back to the menu from there.
void leaveWorkingFolder();

}  // namespace vanto
