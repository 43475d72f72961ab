// Where the next record of each of the three record files goes.
#pragma once

namespace vanto {

// Every run starts them at 1.
struct RecordCounters {
  long responses = 1;
  long ideas = 1;
  long suggestions = 1;
};

}  // namespace vanto
