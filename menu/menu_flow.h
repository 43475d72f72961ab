// The kit's launcher: shows the current problem and its ideas stored, and runs restate, ideagen,
// the idea review, the session report, the problems and the search from one screen.
#pragma once

#include <optional>
#include <string>

#include "console/key.h"
#include "console/text_screen.h"
#include "session.h"
#include "text/time_stamp.h"

namespace vanto {

class MenuFlow {
 public:
  // Reads the session folder, once.
  MenuFlow(TextScreen& screen, Clock clock);

  // Runs until the user starts another program or leaves; never returns.
  [[noreturn]] void run();

 private:
  enum class Choice {
    Redefine,
    Generate,
    Review,
    Report,
    Leave,
    NewProblem,
    SwitchProblem,
    Search
  };

  void draw();
  void drawProblem();
  void drawOptions();
  void drawPreviousDefinition();
  std::optional<Choice> choiceFor(Key key);
  void carryOut(Choice choice);
  void generateIdeas();
  // Offers restate or typing the problem here; returns when the user goes back to the menu.
  void offerProblemEntry();
  [[noreturn]] void startIdeas();

  TextScreen& screen_;
  Clock clock_;
  Session session_;
  int highlighted_ = 0;
  std::string message_;  // what the last action left to say, shown until the next one
  // Whether the definition kept before is offered for bringing back, until the next action.
  bool offeringPrevious_ = false;
};

// Runs the menu; a failure of the store or of a file is the fatal stop, with the name of the file
// it concerns above the message.
[[noreturn]] void runMenu(TextScreen& screen, Clock clock);

}  // namespace vanto
