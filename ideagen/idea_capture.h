// The end of a cycle: the recent records reviewed, then the user's own ideas taken and stored.
#pragma once

#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "record_counters.h"

namespace vanto {

class IdeaCapture {
 public:
  explicit IdeaCapture(TextScreen& screen) : screen_(screen) {}

  // What a capture leaves for the next cycle: the last idea stored (or the working text it was
  // given, when none was), and where the next idea goes.
  struct Captured {
    std::string workingText;
    long nextIdea;
  };

  // Returns when the user wants another cycle; starts the menu (and so never returns) when the
  // user wants to leave.
  Captured captureIdeas(std::string_view problemText, std::string_view workingText,
                        const RecordCounters& counters);

 private:
  TextScreen& screen_;
};

}  // namespace vanto
