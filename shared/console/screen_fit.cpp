#include "console/screen_fit.h"

#include <algorithm>

namespace vanto {

namespace {

// One row short of the screen is still enough: the row out of view is the one the user is not
// looking at.
constexpr int kFewestRows = kScreenRows - 1;

}  // namespace

bool screenFits(int rows, int columns) {
  return rows >= kFewestRows && columns >= kScreenColumns;
}

int viewportTop(int terminalRows, const ScreenImage& image) {
  if (terminalRows >= kScreenRows) return 1;
  int eyeRow = image.cursorShape != CursorShape::Hidden ? image.cursor.row : image.lastWrittenRow;
  return eyeRow >= kScreenRows ? kScreenRows - terminalRows + 1 : 1;
}

std::vector<std::string> tooSmallMessage(int rows, int columns) {
  std::string message = "VANTO needs a terminal of at least " + std::to_string(kScreenColumns) +
                        "x" + std::to_string(kFewestRows) + "; this one is " +
                        std::to_string(columns) + "x" + std::to_string(rows) +
                        ". Please enlarge it.";
  std::vector<std::string> lines;
  auto width = static_cast<std::size_t>(std::max(columns, 1));
  std::size_t start = 0;
  while (start < message.size() && static_cast<int>(lines.size()) < rows) {
    std::size_t length = std::min(width, message.size() - start);
    if (start + length < message.size()) {
      std::size_t blank = message.rfind(' ', start + length);
      if (blank != std::string::npos && blank > start) length = blank - start;
    }
    lines.push_back(message.substr(start, length));
    start += length;
    while (start < message.size() && message[start] == ' ') ++start;
  }
  return lines;
}

}  // namespace vanto
