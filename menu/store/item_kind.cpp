#include "store/item_kind.h"

#include <array>
#include <utility>

namespace vanto {

namespace {

constexpr std::array<std::pair<ItemKind, std::string_view>, 8> kNames{{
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
  for (const auto& [value, name] : kNames) {
    if (value == kind) return name;
  }
  return {};
}

std::optional<ItemKind> itemKindNamed(std::string_view name) {
  for (const auto& [value, known] : kNames) {
    if (known == name) return value;
  }
  return std::nullopt;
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
