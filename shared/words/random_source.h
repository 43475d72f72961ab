// The random numbers behind the word store's picks, behind an interface so tests can script them.
#pragma once

#include <cstdint>
#include <random>

namespace vanto {

class RandomSource {
 public:
  virtual ~RandomSource();
  // A number u with 0 <= u < 1, uniformly distributed.
  virtual double uniformRandom() = 0;
};

// The programs' generator: each run seeds it once from the time of day, so runs differ.
class SeededRandom : public RandomSource {
 public:
  double uniformRandom() override;
  void seedRandom();
  void seed(std::uint64_t value);

 private:
  std::mt19937_64 engine_;
};

}  // namespace vanto
