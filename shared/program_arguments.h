// The command line of the kit's programs: --help and --version, nothing else.
#pragma once

#include <string_view>

namespace vanto {

// Returns only when the program was started without arguments. --help and --version print
// and exit 0; anything else prints a one-line usage message on stderr and exits 2.
void handleProgramArguments(int argc, char** argv, std::string_view program,
                            std::string_view summary);

}  // namespace vanto
