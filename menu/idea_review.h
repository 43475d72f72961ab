// The screen on which the user goes through every stored idea of the problem, then every choice
// made at the word panel, marks the practical and the effective ones, corrects and removes them.
#pragma once

#include "console/text_screen.h"
#include "store/session_store.h"

namespace vanto {

// Runs until Enter or Escape. Every change is saved in the store at once.
void reviewIdeas(TextScreen& screen, SessionStore& store, int problem);

}  // namespace vanto
