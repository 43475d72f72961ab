// How a program of the kit was started: its command line (--help and --version, nothing else)
// and whether the launcher started it.
#pragma once

#include <string_view>

namespace vanto {

// Returns only when the program was started without arguments. --help (-h) and --version print
// and exit 0; anything else is named on stderr before the usage line, and the program exits 2.
void handleProgramArguments(int argc, char** argv, std::string_view program,
                            std::string_view summary);

// Whether the kit's launcher started this program (it says so in the environment), so that a
// fatal stop leads back to the menu rather than out of the kit.
bool startedByTheKit();

}  // namespace vanto
