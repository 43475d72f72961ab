// The menu's commands, which need no terminal and no lock: search, export and help, run as
// `menu COMMAND [--session FOLDER] ...` (the launcher's `vanto COMMAND ...`).
#pragma once

#include <optional>

namespace vanto {

// The exit status of the command the arguments name; nothing when the first argument names no
// command, and the menu itself is to run.
std::optional<int> runMenuCommand(int argc, char** argv);

}  // namespace vanto
