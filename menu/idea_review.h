// The screen on which the user goes through every stored idea, then every choice made at the
// word panel, and marks the practical and the effective ones.
#pragma once

#include "console/text_screen.h"
#include "session.h"

namespace vanto {

// Runs until Enter or Escape. Every change of a mark is saved at once (marks.txt, shortlist.txt).
void reviewIdeas(TextScreen& screen, Session& session);

}  // namespace vanto
