#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/text_screen.h"

namespace vanto {

namespace {

constexpr std::string_view kHitAnyKey = "Hit any key to return to system";
constexpr std::size_t kModuleNameWidth = 8;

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
