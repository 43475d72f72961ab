// The folder the file fuzzers write their cases into, and the current directory while they run.
#pragma once

#include "temp_dir.h"

namespace vanto::fuzzing {

// One folder for the whole run: making one per case would cost more than the case itself.
inline const test_support::TempDir& scratchDirectory() {
  static const test_support::TempDir directory;
  return directory;
}

}  // namespace vanto::fuzzing
