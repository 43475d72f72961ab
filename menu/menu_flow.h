// The kit's launcher: shows the problem and the ideas stored, and runs restate, ideagen, the idea
// review and the session report from one screen.
#pragma once

#include <optional>
#include <string>

#include "text_screen.h"
#include "time_stamp.h"

namespace vanto {

class MenuFlow {
 public:
  MenuFlow(TextScreen& screen, Clock clock);

  // Runs until the user starts another program or leaves; never returns.
  [[noreturn]] void run();

 private:
  enum class Choice { Redefine, Generate, Review, Report, Leave };

  void draw();
  void drawProblem();
  void drawOptions();
  std::optional<Choice> choiceFor(const std::string& key);
  void carryOut(Choice choice);
  void generateIdeas();
  // Offers restate or typing the problem here; returns when the user goes back to the menu.
  void offerProblemEntry();
  [[noreturn]] void startIdeas();

  TextScreen& screen_;
  Clock clock_;
  int highlighted_ = 0;
  std::string message_;  // what the last action left to say, shown until the next one
};

}  // namespace vanto
