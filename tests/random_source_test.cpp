#include "words/random_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> drawsAfterSeed(std::uint64_t seed, int count) {
  vanto::SeededRandom random;
  random.seed(seed);
  std::vector<double> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.uniformRandom());
  return draws;
}

TEST(SeededRandom, SameSeedRepeatsTheDrawsAndOtherSeedsDiffer) {
  EXPECT_EQ(drawsAfterSeed(42, 100), drawsAfterSeed(42, 100));
  EXPECT_NE(drawsAfterSeed(42, 100), drawsAfterSeed(43, 100));
}

TEST(SeededRandom, DrawsStayInTheHalfOpenUnitIntervalAndSpreadOverIt) {
  const std::vector<double> draws = drawsAfterSeed(7, 100000);
  int tenths[10] = {};
  for (double u : draws) {
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    ++tenths[static_cast<int>(u * 10)];
  }
  for (int count : tenths) EXPECT_NEAR(count, 10000, 600);
}

}  // namespace
