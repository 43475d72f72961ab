// The command line of the kit's programs: --help and --version, nothing else.
#pragma once

#include <string_view>

namespace vanto {

// Returns only when the program was started without arguments. --help (-h) and --version print
// and exit 0; anything else is named on stderr before the usage line, and the program exits 2.
void handleProgramArguments(int argc, char** argv, std::string_view program,
                            std::string_view summary);

}  // namespace vanto
