// A random source that gives the draws a test scripted, so the test decides which word a pick
// takes.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "words/random_source.h"

namespace vanto::test_support {

// The largest draw a random source may give.
inline const double kJustBelowOne = std::nextafter(1.0, 0.0);

class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<double> draws = {}) : draws_(std::move(draws)) {}

  double uniformRandom() override {
    if (taken_ == draws_.size()) {
      ADD_FAILURE() << "a draw more than the " << draws_.size() << " the test scripted";
      return 0.0;
    }
    return draws_[taken_++];
  }

  void script(std::vector<double> draws) {
    draws_ = std::move(draws);
    taken_ = 0;
  }
  std::size_t taken() const { return taken_; }
  std::size_t scripted() const { return draws_.size(); }

 private:
  std::vector<double> draws_;
  std::size_t taken_ = 0;
};

}  // namespace vanto::test_support
