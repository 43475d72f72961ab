// The end of a cycle: the recent records reviewed, then the user's own ideas taken and stored.
#pragma once

#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "record_file.h"

namespace vanto {

class IdeaCapture {
 public:
  explicit IdeaCapture(TextScreen& screen) : screen_(screen) {}

  // Returns when the user wants another cycle; starts the menu (and so never returns) when the
  // user wants to leave. Stored ideas advance counters.ideas and become the working text.
  void captureIdeas(std::string_view problemText, std::string& workingText, int& turnCounter,
                    RecordCounters& counters);

 private:
  TextScreen& screen_;
};

}  // namespace vanto
