#include "console/line_editor.h"

namespace vanto {

namespace {

constexpr std::size_t kTabStop = 8;
constexpr std::string_view kQuote = "\"";

// Only ASCII letters and digits: a character outside ASCII parts words as its bytes always did.
bool isWordCharacter(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

LineEditor::Outcome LineEditor::typeCharacter(char32_t c) {
  bool grows = insertMode_ || position_ == characters_.size();
  if (grows && characters_.size() >= kMaxLineLength) return Outcome::Bell;
  if (insertMode_) {
    characters_.insert(position_, 1, c);
  } else if (position_ == characters_.size()) {
    characters_.push_back(c);
  } else {
    characters_[position_] = c;
  }
  ++position_;
  return Outcome::Edited;
}

void LineEditor::toPreviousWord() {
  while (position_ > 0 && !isWordCharacter(characters_[position_ - 1])) --position_;
  while (position_ > 0 && isWordCharacter(characters_[position_ - 1])) --position_;
}

void LineEditor::toNextWord() {
  while (position_ < characters_.size() && isWordCharacter(characters_[position_])) ++position_;
  while (position_ < characters_.size() && !isWordCharacter(characters_[position_])) ++position_;
}

void LineEditor::startWith(std::u32string text) {
  characters_ = std::move(text);
  position_ = characters_.size();
}

LineEditor::Outcome LineEditor::apply(Key key) {
  if (key.hasCharacter() && isShownAsItself(key.character, encoding_)) {
    return typeCharacter(key.character);
  }
  if (isFunctionKey(key)) return Outcome::Ignored;

  // The moving keys, Escape and Enter leave insert mode, as a PC line editor does.
  if (key == keys::kEnter) {
    insertMode_ = false;
    return Outcome::Enter;
  }
  if (key == keys::kCtrlC) return Outcome::Break;
  if (key == keys::kBackspace) {
    if (position_ > 0) {
      characters_.erase(--position_, 1);
    } else if (!characters_.empty()) {
      characters_.erase(0, 1);
    }
    return Outcome::Edited;
  }
  if (key == keys::kDelete) {
    if (position_ < characters_.size()) characters_.erase(position_, 1);
    return Outcome::Edited;
  }
  if (key == keys::kTab) {
    std::size_t blanks = kTabStop - position_ % kTabStop;
    for (std::size_t i = 0; i < blanks; ++i) {
      if (typeCharacter(' ') == Outcome::Bell) return i == 0 ? Outcome::Bell : Outcome::Edited;
    }
    return Outcome::Edited;
  }
  if (key == keys::kInsert) {
    insertMode_ = !insertMode_;
    return Outcome::Edited;
  }
  if (key == keys::kRight) {
    Outcome outcome = Outcome::Edited;
    if (position_ == characters_.size()) {
      outcome = typeCharacter(' ');
    } else {
      ++position_;
    }
    insertMode_ = false;
    return outcome;
  }
  if (key == keys::kUp) {
    if (!characters_.empty() || refused_.empty()) return Outcome::Bell;
    characters_ = refused_;
    position_ = characters_.size();
    return Outcome::Edited;
  }
  if (key == keys::kLeft) {
    if (position_ > 0) --position_;
  } else if (key == keys::kHome) {
    position_ = 0;
  } else if (key == keys::kEnd) {
    position_ = characters_.size();
  } else if (key == keys::kCtrlLeft) {
    toPreviousWord();
  } else if (key == keys::kCtrlRight) {
    toNextWord();
  } else if (key == keys::kCtrlEnd) {
    characters_.erase(position_);
  } else if (key == keys::kEscape) {
    characters_.clear();
    position_ = 0;
  } else {
    return Outcome::Bell;
  }
  insertMode_ = false;
  return Outcome::Edited;
}

std::optional<std::string> parseEntry(std::string_view line) {
  auto skipBlanks = [&line] {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  };
  skipBlanks();
  std::string value;
  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    auto close = line.find('"');
    value = std::string(line.substr(0, close));
    line = close == std::string_view::npos ? std::string_view{} : line.substr(close + 1);
  } else {
    auto comma = line.find(',');
    std::string_view item = line.substr(0, comma);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    value = std::string(item);
    line = comma == std::string_view::npos ? std::string_view{} : line.substr(comma);
  }
  skipBlanks();
  if (!line.empty()) return std::nullopt;
  return value;
}

std::string entryOf(std::string_view text) {
  if (parseEntry(text) == text) return std::string(text);
  return std::string(kQuote) + std::string(text) + std::string(kQuote);
}

}  // namespace vanto
