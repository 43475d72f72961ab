#include "console/text_screen.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/line_editor.h"
#include "console/line_geometry.h"

namespace vanto {

namespace {

constexpr std::string_view kPromptEnd = "? ";
constexpr std::string_view kRedoFromStart = "Redo from start";
constexpr std::string_view kBreak = "*Break*";
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";
constexpr std::size_t kModuleNameWidth = 8;
constexpr int kMaxForeground = 31;
constexpr int kMaxBackground = 15;
constexpr int kBlinkingForegrounds = 16;
constexpr int kColours = 16;
constexpr int kBackgroundColours = 8;

// A location for the fatal message that stays the same for a call site from run to run:
// the segment from the source file's name, the offset from the line and column.
std::string addressOf(const SourceLocation& where) {
  std::string_view file = where.file_name();
  if (auto slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  std::uint32_t hash = 2166136261u;
  for (char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  unsigned segment = (hash ^ (hash >> 16)) & 0xFFFFu;
  unsigned offset = (where.line() * 16u + where.column()) & 0xFFFFu;
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
  return text;
}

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

void TextScreen::setColor(int foreground, int background) {
  if (foreground < 0 || foreground > kMaxForeground || background < 0 ||
      background > kMaxBackground) {
    fatalError(ErrorCode::IllegalFunctionCall);
  }
  bool blink = foreground >= kBlinkingForegrounds;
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

std::string TextScreen::readLine(std::string_view prompt) {
  for (;;) {
    // The prompt wraps character by character: unlike write, it never jumps to a new row first.
    for (char32_t c : charactersOf(prompt, textEncoding())) putCharacter(c);
    for (char c : kPromptEnd) putCharacter(static_cast<unsigned char>(c));

    LineGeometry line(cursor_, top_, bottom_);
    LineEditor editor(textEncoding());
    std::size_t shown = 0;
    LineEditor::Outcome outcome = LineEditor::Outcome::Edited;
    while (outcome != LineEditor::Outcome::Enter) {
      const std::u32string& text = editor.characters();
      for (int scrolls = line.scrollToShow(text.size(), editor.position()); scrolls > 0;
           --scrolls) {
        scrollWindow();
      }
      for (std::size_t i = 0; i < std::max(text.size(), shown); ++i) {
        Position p = line.place(i);
        if (line.drawsOn(p)) image_.at(p) = Cell{i < text.size() ? text[i] : U' ', attribute_};
      }
      shown = text.size();
      image_.cursor = line.cursorAt(editor.position());
      image_.cursorShape = editor.insertMode() ? CursorShape::HalfBlock : CursorShape::Underline;

      outcome = editor.apply(waitKey());
      if (outcome == LineEditor::Outcome::Bell) beep();
      if (outcome == LineEditor::Outcome::Break || outcome == LineEditor::Outcome::Enter) {
        image_.cursorShape = CursorShape::Hidden;
        cursor_ = line.endOf(editor.characters().size());
      }
      if (outcome == LineEditor::Outcome::Break) {
        writeOutsideWindow(kBreak);
        endAfterKey(kBreakStatus);
      }
    }

    lineEnd();
    if (auto value = parseEntry(editor.text())) return *value;
    lineEnd();
    write(kRedoFromStart);
    lineEnd();
  }
}

void TextScreen::startProgram(std::string_view name, SourceLocation where) {
  // The program is looked for in the current directory only, under its own name.
  std::string path = "./" + std::string(name);
  if (int error = terminal_.checkProgram(path); error != 0) {
    fatalError(errorFromErrno(error), where);
  }
  lineEnd();
  terminal_.present(image_);
  int error = terminal_.replaceProcess(path);
  fatalError(errorFromErrno(error), where);
}

void TextScreen::leave() {
  terminal_.exitProcess(0);
  std::abort();  // as in endAfterKey
}

void TextScreen::fatalError(ErrorCode error, SourceLocation where) {
  std::string moduleName = programName_;
  moduleName.resize(std::max(moduleName.size(), kModuleNameWidth), ' ');
  std::string message = std::string(errorText(error)) + " in line " + std::to_string(where.line()) +
                        " of module " + moduleName + " at address " + addressOf(where);
  image_.cursorShape = CursorShape::Hidden;
  lineEndOutsideWindow();
  writeOutsideWindow(message);
  lineEndOutsideWindow();
  // No file stays open between operations, so there is nothing left to close here.
  endAfterKey(kFatalStatus);
}

void TextScreen::endAfterKey(int status) {
  lineEndOutsideWindow();
  writeOutsideWindow(kHitAnyKey);
  terminal_.present(image_);
  terminal_.pauseAndDiscardTypeahead();
  waitKey();
  lineEndOutsideWindow();
  terminal_.present(image_);
  if (!afterFatalStop_.empty()) {
    // Where that program is missing or will not start, the stop ends this one as usual.
    std::string path = "./" + afterFatalStop_;
    if (terminal_.checkProgram(path) == 0) terminal_.replaceProcess(path);
  }
  terminal_.exitProcess(status);
  // The compiler cannot see through the virtual call that it never comes back.
  std::abort();
}

void TextScreen::writeOutsideWindow(std::string_view text) {
  for (char32_t c : charactersOf(text, textEncoding())) {
    if (cursor_.column >= kPastLastColumn) lineEndOutsideWindow();
    image_.at(cursor_).character = shownAs(c, textEncoding());
    image_.lastWrittenRow = cursor_.row;
    ++cursor_.column;
  }
}

void TextScreen::lineEndOutsideWindow() {
  if (cursor_.row < kScreenRows) {
    cursor_ = {cursor_.row + 1, 1};
    return;
  }
  // At the last row the whole screen scrolls, window or not.
  scrollRows(1, kScreenRows);
  cursor_ = {kScreenRows, 1};
}

}  // namespace vanto
