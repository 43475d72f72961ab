// The terminal modes a program must hand back as it found them, read from what stty -a printed.
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace vanto::e2e {

inline void expectCookedModes(const std::string& sttyOutput) {
  std::istringstream words(sttyOutput);
  std::set<std::string> modes{std::istream_iterator<std::string>(words), {}};
  ASSERT_FALSE(modes.empty()) << "stty gave nothing";
  for (const char* mode : {"echo", "icanon", "isig", "icrnl", "opost"}) {
    EXPECT_TRUE(modes.contains(mode)) << mode << " not restored:\n" << sttyOutput;
  }
}

}  // namespace vanto::e2e
