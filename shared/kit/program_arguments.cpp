#include "kit/program_arguments.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vanto {

namespace {

[[noreturn]] void usageError(const std::string& program, const std::string& problem) {
  std::fprintf(stderr, "%s: %s\nUsage: %s [--help | --version]\n", program.c_str(), problem.c_str(),
               program.c_str());
  std::exit(2);
}

}  // namespace

void handleProgramArguments(int argc, char** argv, std::string_view program,
                            std::string_view summary) {
  if (argc <= 1) return;
  std::string name(program);
  std::string argument = argv[1];
  bool help = argument == "--help" || argument == "-h";
  if (!help && argument != "--version") {
    usageError(name, (argument.starts_with('-') ? "unknown option '" : "unexpected argument '") +
                         argument + "'");
  }
  if (argc > 2) usageError(name, "unexpected argument '" + std::string(argv[2]) + "'");
  if (help) {
    std::printf("Usage: %s [--help | --version]\n%.*s\n", name.c_str(),
                static_cast<int>(summary.size()), summary.data());
    std::printf("Part of the VANTO kit, which the vanto command starts; see vanto(1).\n");
    std::exit(0);
  }
  std::printf("%s (VANTO) %s\n", name.c_str(), VANTO_VERSION);
  std::exit(0);
}

bool startedByTheKit() {
  const char* kit = std::getenv("VANTO_KIT");
  return kit != nullptr && std::string_view(kit) == "1";
}

}  // namespace vanto
