#include "words/random_source.h"

#include <chrono>

namespace vanto {

RandomSource::~RandomSource() = default;

double SeededRandom::uniformRandom() {
  // The top 53 bits fill a double's mantissa exactly, so every value is below 1 and equally
  // spaced; scaling the full 64 bits would round some draws up to 1.
  constexpr double kScale = 0x1.0p-53;
  return static_cast<double>(engine_() >> 11) * kScale;
}

void SeededRandom::seedRandom() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  seed(static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void SeededRandom::seed(std::uint64_t value) {
  engine_.seed(value);
}

}  // namespace vanto
