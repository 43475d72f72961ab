// Where the programs that the end-to-end tests start are: this build's own, or the sanitized ones
// of the build folder that VANTO_E2E_SANITIZED_BUILD names. The test command runs the suite a
// second time that way, rather than building the suite again in the sanitizer build.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace vanto::e2e {

inline const char* sanitizedBuild() {
  return std::getenv("VANTO_E2E_SANITIZED_BUILD");
}

inline bool programsAreSanitized() {
  return sanitizedBuild() != nullptr;
}

inline std::filesystem::path buildUnderTest() {
  return programsAreSanitized() ? sanitizedBuild() : VANTO_BUILD_DIR;
}

// restate, ideagen and menu.
inline std::filesystem::path programsFolder() {
  return buildUnderTest() / "bin";
}

// Reads one line through CursesTerminal and TextScreen, for the tests to drive.
inline std::filesystem::path lineProbe() {
  return buildUnderTest() / "tests/line_probe";
}

}  // namespace vanto::e2e
