#include "store/item_kind.h"

#include <array>

#include "text/named_values.h"

namespace vanto {

namespace {

constexpr std::array<Named<ItemKind>, 8> kNames{{
    {ItemKind::Suggestion, "suggestion"},
    {ItemKind::Choice, "choice"},
    {ItemKind::Idea, "idea"},
    {ItemKind::Statement, "statement"},
    {ItemKind::Kept, "kept"},
    {ItemKind::Definition, "definition"},
    {ItemKind::Refused, "refused"},
    {ItemKind::FullChoice, "full choice"},
}};

}  // namespace

std::string_view nameOf(ItemKind kind) {
  return nameOf(kNames, kind);
}

std::optional<ItemKind> itemKindNamed(std::string_view name) {
  return valueOf(kNames, name);
}

ItemKind itemKindOf(LogKind kind) {
  switch (kind) {
    case LogKind::Statement:
      return ItemKind::Statement;
    case LogKind::Kept:
      return ItemKind::Kept;
    case LogKind::Definition:
      return ItemKind::Definition;
    case LogKind::Refused:
      return ItemKind::Refused;
    case LogKind::Choice:
      return ItemKind::FullChoice;
  }
  return ItemKind::Statement;
}

ItemKind itemKindOf(RecordFile file) {
  switch (file) {
    case RecordFile::Responses:
      return ItemKind::Choice;
    case RecordFile::Ideas:
      return ItemKind::Idea;
    case RecordFile::Suggestions:
      return ItemKind::Suggestion;
  }
  return ItemKind::Idea;
}

}  // namespace vanto
