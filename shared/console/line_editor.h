// The typed-line editor and the parser that turns an edited line into one value.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/key.h"
#include "text/text_encoding.h"

namespace vanto {

inline constexpr std::size_t kMaxLineLength = 255;

// Pure key-to-buffer editing: the screen side of showing the line lives in TextScreen. The line
// is edited by characters, one per cell; the encoding says which characters may be typed.
class LineEditor {
 public:
  enum class Outcome { Edited, Bell, Ignored, Enter, Break };

  // A line refused just before can be had back with Up while this one is empty, so that a
  // stray comma does not cost what was typed.
  explicit LineEditor(TextEncoding encoding = TextEncoding::Bytes, std::u32string refused = {})
      : encoding_(encoding), refused_(std::move(refused)) {}

  // Starts the line with a text to be edited, the edit position at its end.
  void startWith(std::u32string text);

  Outcome apply(Key key);

  // The line's bytes in the encoding.
  std::string text() const { return bytesOf(characters_, encoding_); }
  const std::u32string& characters() const { return characters_; }
  // Counted in characters.
  std::size_t position() const { return position_; }
  bool insertMode() const { return insertMode_; }

 private:
  Outcome typeCharacter(char32_t c);
  void toPreviousWord();
  void toNextWord();

  TextEncoding encoding_;
  std::u32string refused_;
  std::u32string characters_;
  std::size_t position_ = 0;
  bool insertMode_ = false;
};

// The value of an edited line, or nothing when the line must be typed again.
std::optional<std::string> parseEntry(std::string_view line);
// A line whose value is the text: the text itself, or the text in double quotes where its comma
// or the blanks at its ends would not read back as typed.
std::string entryOf(std::string_view text);

}  // namespace vanto
