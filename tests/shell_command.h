// A command run through the shell to its end, for tests of programs that print and exit.
#pragma once

#include <filesystem>
#include <string>

namespace vanto::test_support {

struct CommandResult {
  int status;          // the exit status; -1 when the command did not exit
  std::string output;  // standard output and standard error together
};

CommandResult runShellCommand(const std::string& command);

// A path as one word of a shell command, whatever it holds.
std::string shellWord(const std::filesystem::path& path);

}  // namespace vanto::test_support
