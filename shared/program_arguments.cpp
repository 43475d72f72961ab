#include "program_arguments.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vanto {

void handleProgramArguments(int argc, char** argv, std::string_view program,
                            std::string_view summary) {
  if (argc <= 1) return;
  std::string_view argument = argv[1];
  std::string name(program);
  if (argc == 2 && argument == "--help") {
    std::printf("Usage: %s [--help | --version]\n%.*s\n", name.c_str(),
                static_cast<int>(summary.size()), summary.data());
    std::printf("Part of the VANTO kit, which the vanto command starts; see vanto(1).\n");
    std::exit(0);
  }
  if (argc == 2 && argument == "--version") {
    std::printf("%s (VANTO) %s\n", name.c_str(), VANTO_VERSION);
    std::exit(0);
  }
  std::fprintf(stderr, "Usage: %s [--help | --version]\n", name.c_str());
  std::exit(2);
}

}  // namespace vanto
