#include "console/text_screen.h"

namespace vanto {

namespace {

constexpr int kMaxForeground = 31;
constexpr int kMaxBackground = 15;
constexpr int kColours = 16;
constexpr int kBackgroundColours = 8;

}  // namespace

TextScreen::TextScreen(Terminal& terminal, std::string programName)
    : terminal_(terminal), programName_(std::move(programName)) {}

void TextScreen::clearWindow() {
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      image_.at({row, column}) = Cell{' ', attribute_};
    }
  }
  cursor_ = {top_, 1};
}

void TextScreen::setColours(Colours colours) {
  auto [foreground, background] = colours;
  if (foreground < 0 || foreground > kMaxForeground || background < 0 ||
      background > kMaxBackground) {
    fatalError(ErrorCode::IllegalFunctionCall);
  }
  bool blink = foreground >= kBlinking;
  attribute_ = Attribute::of(foreground % kColours, background % kBackgroundColours, blink);
}

void TextScreen::moveCursor(Position position) {
  bool rowInWindow =
      (position.row >= top_ && position.row <= bottom_) || position.row == kScreenRows;
  if (!rowInWindow || position.column < 1 || position.column > kScreenColumns) {
    fatalError(ErrorCode::IllegalFunctionCall);
  }
  cursor_ = position;
}

void TextScreen::write(std::string_view text) {
  if (text.empty()) return;
  std::u32string characters = charactersOf(text, textEncoding());
  auto room = static_cast<std::size_t>(kPastLastColumn - cursor_.column);
  if (cursor_.column > 1 && characters.size() > room) lineEnd();
  for (char32_t c : characters) putCharacter(c);
}

void TextScreen::writeLine(std::string_view text) {
  write(text);
  lineEnd();
}

void TextScreen::setWindow(int top, int bottom) {
  if (top < 1 || top > bottom || bottom > kScreenRows) fatalError(ErrorCode::IllegalFunctionCall);
  top_ = top;
  bottom_ = bottom;
  cursor_ = {top_, 1};
}

void TextScreen::resetWindow() {
  setWindow(1, kScreenRows);
}

void TextScreen::beep() {
  terminal_.bell();
}

Key TextScreen::waitKey() {
  terminal_.present(image_);
  return terminal_.readKey();
}

void TextScreen::waitAnyKey() {
  waitKey();
}

bool TextScreen::lineEnd() {
  // Row 25 below the window scrolls the window as its bottom row would.
  if (cursor_.row >= bottom_) {
    scrollWindow();
    cursor_ = {bottom_, 1};
    return true;
  }
  cursor_ = {cursor_.row + 1, 1};
  return false;
}

void TextScreen::scrollWindow() {
  scrollRows(top_, bottom_);
}

void TextScreen::scrollRows(int top, int bottom) {
  for (int row = top; row < bottom; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      image_.at({row, column}) = image_.at({row + 1, column});
    }
  }
  for (int column = 1; column <= kScreenColumns; ++column) {
    image_.at({bottom, column}) = Cell{' ', attribute_};
  }
}

void TextScreen::putCharacter(char32_t c) {
  if (cursor_.column >= kPastLastColumn) lineEnd();
  // A cell holds only what the terminal can show in it, so no byte acts as a terminal control
  // and no character takes two cells or none.
  image_.at(cursor_) = Cell{shownAs(c, textEncoding()), attribute_};
  image_.lastWrittenRow = cursor_.row;
  ++cursor_.column;
}

}  // namespace vanto
