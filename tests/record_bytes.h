// Record files as the tests expect them, byte for byte: each text cut or padded to 60 bytes.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "files/record_format.h"

namespace vanto::test_support {

inline std::string record(std::string_view text) {
  std::string padded(text.substr(0, std::min(text.size(), kRecordLength)));
  padded.resize(kRecordLength, kRecordPadding);
  return padded;
}

inline std::string records(const std::vector<std::string>& texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes += record(text);
  return bytes;
}

// Records "record 1" to "record n", as an earlier run would have left them.
inline std::string recordsUpTo(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += record("record " + std::to_string(i));
  return bytes;
}

}  // namespace vanto::test_support
