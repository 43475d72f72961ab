// The idea program itself: the problem, then cycles of four suggestion turns, each cycle closed by
// an extra suggestion and the capture of the user's own ideas.
#pragma once

#include <string>

#include "console/colours.h"
#include "console/text_screen.h"
#include "files/program_log.h"
#include "idea_capture.h"
#include "record_counters.h"
#include "word_panel.h"
#include "words/random_source.h"
#include "words/word_store.h"

namespace vanto {

class IdeaFlow {
 public:
  // random is the generator behind the store; it is seeded once the start key is pressed.
  IdeaFlow(TextScreen& screen, WordStore& store, SeededRandom& random);

  // Ends only by starting the menu or through the fatal stop.
  [[noreturn]] void run();

 private:
  void startUp();
  // One suggestion, the menu key and the word panel; starts the menu on M or m.
  void takeTurn();
  // The extra suggestion and the capture stage, after which the next cycle begins.
  void endCycle();
  void showNextSuggestionScreen();
  // The suggestion on its row; the colours stay in effect for what goes with it.
  void showSuggestion(Colours colours);
  // " SEARCHING  " while the next suggestion is built; the screen colours after it.
  void showSearching(Position place, Colours colours);

  TextScreen& screen_;
  WordStore& store_;
  SeededRandom& random_;
  WordPanel panel_;
  IdeaCapture capture_;
  ProgramLog log_;

  std::string problemText_;
  std::string workingText_;
  std::string suggestion_;
  int turnCounter_ = 1;
  RecordCounters counters_;
};

}  // namespace vanto
