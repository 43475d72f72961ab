// The screen on which the user goes through every stored idea and marks the practical and the
// effective ones.
#pragma once

#include <string>
#include <vector>

#include "idea_marks.h"
#include "text_screen.h"

namespace vanto {

// Runs until Enter or Escape. Every change of a mark is saved at once (marks.txt, shortlist.txt).
void reviewIdeas(TextScreen& screen, const std::vector<std::string>& ideas, IdeaMarks& marks);

}  // namespace vanto
