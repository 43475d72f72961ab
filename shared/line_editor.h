// The typed-line editor and the parser that turns an edited line into one value.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "key.h"

namespace vanto {

inline constexpr std::size_t kMaxLineLength = 255;

// Pure key-to-buffer editing: the screen side of showing the line lives in TextScreen.
class LineEditor {
 public:
  enum class Outcome { Edited, Bell, Ignored, Enter, Break };

  Outcome apply(Key key);

  const std::string& text() const { return text_; }
  std::size_t position() const { return position_; }
  bool insertMode() const { return insertMode_; }

 private:
  Outcome typeCharacter(char c);
  void toPreviousWord();
  void toNextWord();

  std::string text_;
  std::size_t position_ = 0;
  bool insertMode_ = false;
};

// The value of an edited line, or nothing when the line must be typed again.
std::optional<std::string> parseEntry(std::string_view line);

}  // namespace vanto
