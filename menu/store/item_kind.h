// The kinds of text the store keeps for a problem, each with the name the store and the exports
// give it.
#pragma once

#include <optional>
#include <string_view>

#include "files/program_log.h"
#include "files/record_format.h"

namespace vanto {

enum class ItemKind {
  Suggestion,  // ideagen's suggestion
  Choice,      // what the user gave at the word panel, as its record holds it
  Idea,        // an idea the user typed at the capture
  Statement,   // a statement typed in restate
  Kept,        // a restatement kept
  Definition,  // a problem definition
  Refused,     // a line an entry refused
  FullChoice,  // a choice's whole text, which its record may hold cut
};

std::string_view nameOf(ItemKind kind);
std::optional<ItemKind> itemKindNamed(std::string_view name);
// The kind a line of the programs' log is kept as.
ItemKind itemKindOf(LogKind kind);
// The kind the records of one of ideagen's files are kept as.
ItemKind itemKindOf(RecordFile file);

}  // namespace vanto
