#include <algorithm>
#include <optional>
#include <utility>

#include "console/line_editor.h"
#include "console/line_geometry.h"
#include "console/text_screen.h"

namespace vanto {

namespace {

constexpr std::string_view kPromptEnd = "? ";
constexpr std::string_view kRedoFromStart = "Redo from start";
constexpr std::string_view kBreak = "*Break*";

}  // namespace

std::string TextScreen::readLine(std::string_view prompt, AfterRefusal afterRefusal,
                                 std::string_view startText) {
  // The screen before the first try, to be drawn again as if the accepted line had come first.
  std::optional<ScreenImage> before;
  if (afterRefusal == AfterRefusal::TypedInPlace) before = image_;
  const Position start = cursor_;
  std::u32string refused;
  std::u32string startCharacters = charactersOf(startText, textEncoding());
  for (;;) {
    writePrompt(prompt);
    // After a refusal the entry starts empty, as ever, with the refused line behind Up.
    std::u32string typed = editLine(refused, std::exchange(startCharacters, {}));
    std::string line = bytesOf(typed, textEncoding());
    if (auto value = parseEntry(line)) {
      if (!refused.empty() && before) {
        image_ = *before;
        cursor_ = start;
        writePrompt(prompt);
        LineGeometry geometry(cursor_, top_, bottom_);
        std::size_t shown = 0;
        drawLine(geometry, typed, typed.size(), shown);
        image_.cursorShape = CursorShape::Hidden;
        cursor_ = geometry.endOf(typed.size());
      }
      lineEnd();
      return *value;
    }
    // A refused line is never empty: the empty line is accepted as the empty text.
    refused = typed;
    if (refusedLineHook_) refusedLineHook_(line);
    lineEnd();
    lineEnd();
    write(kRedoFromStart);
    lineEnd();
  }
}

void TextScreen::writePrompt(std::string_view prompt) {
  for (char32_t c : charactersOf(prompt, textEncoding())) putCharacter(c);
  for (char c : kPromptEnd) putCharacter(static_cast<unsigned char>(c));
}

std::u32string TextScreen::editLine(const std::u32string& refused, std::u32string start) {
  LineGeometry line(cursor_, top_, bottom_);
  LineEditor editor(textEncoding(), refused);
  editor.startWith(std::move(start));
  std::size_t shown = 0;
  for (;;) {
    drawLine(line, editor.characters(), editor.position(), shown);
    image_.cursorShape = editor.insertMode() ? CursorShape::HalfBlock : CursorShape::Underline;
    LineEditor::Outcome outcome = editor.apply(waitKey());
    if (outcome == LineEditor::Outcome::Bell) beep();
    if (outcome == LineEditor::Outcome::Break || outcome == LineEditor::Outcome::Enter) {
      image_.cursorShape = CursorShape::Hidden;
      cursor_ = line.endOf(editor.characters().size());
    }
    if (outcome == LineEditor::Outcome::Break) {
      writeOutsideWindow(kBreak);
      endAfterKey(kBreakStatus);
    }
    if (outcome == LineEditor::Outcome::Enter) return editor.characters();
  }
}

void TextScreen::drawLine(LineGeometry& line, const std::u32string& text, std::size_t position,
                          std::size_t& shown) {
  for (int scrolls = line.scrollToShow(text.size(), position); scrolls > 0; --scrolls) {
    scrollWindow();
  }
  for (std::size_t i = 0; i < std::max(text.size(), shown); ++i) {
    Position p = line.place(i);
    if (line.drawsOn(p)) image_.at(p) = Cell{i < text.size() ? text[i] : U' ', attribute_};
  }
  shown = text.size();
  image_.cursor = line.cursorAt(position);
}

}  // namespace vanto
