#include "kit/program_arguments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vanto {
namespace {

constexpr std::string_view kSummary = "Does one thing well.";

// The program's command line as main gets it.
void handle(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "restate");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  handleProgramArguments(static_cast<int>(arguments.size()), argv.data(), "restate", kSummary);
}

TEST(ProgramArguments, NoneLetTheProgramRunAndHelpAndVersionEndItWell) {
  handle({});  // returns
  EXPECT_EXIT(handle({"--help"}), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(handle({"-h"}), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(handle({"--version"}), ::testing::ExitedWithCode(0), "");
}

TEST(ProgramArguments, AnythingElseIsNamedBeforeTheUsageAndEndsWithStatus2) {
  struct Case {
    std::vector<std::string> arguments;
    const char* said;
  };
  const Case cases[] = {
      {{"--bogus"},
       "^restate: unknown option '--bogus'\nUsage: restate \\[--help \\| --version\\]"},
      {{"session"}, "^restate: unexpected argument 'session'\n"},
      {{"--help", "more"}, "^restate: unexpected argument 'more'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EXIT(handle(c.arguments), ::testing::ExitedWithCode(2), c.said);
  }
}

TEST(ProgramArguments, TheKitSaysInTheEnvironmentThatItStartedTheProgram) {
  ::unsetenv("VANTO_KIT");
  EXPECT_FALSE(startedByTheKit());
  ::setenv("VANTO_KIT", "0", 1);
  EXPECT_FALSE(startedByTheKit());
  ::setenv("VANTO_KIT", "1", 1);
  EXPECT_TRUE(startedByTheKit());
  ::unsetenv("VANTO_KIT");
}

}  // namespace
}  // namespace vanto
