// Properties every fuzz case must keep; a broken one stops the fuzzer with a message and a crash.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "console/screen_image.h"
#include "console/text_screen.h"
#include "text/text_encoding.h"

namespace vanto::fuzzing {

// The checks run after every key and operation; instrumenting them for coverage would spend
// most of the fuzzer's time on the harness and guide it by nothing of interest.
#define VANTO_UNGUIDED [[clang::no_sanitize("coverage")]]

VANTO_UNGUIDED inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// The cursor and the window of the model stay on the screen, whatever was asked of it.
VANTO_UNGUIDED inline void requireScreenInRange(const TextScreen& screen) {
  Position cursor = screen.cursor();
  require(cursor.row >= 1 && cursor.row <= kScreenRows, "cursor row within 1-25");
  require(cursor.column >= 1 && cursor.column <= kPastLastColumn, "cursor column within 1-81");
  require(screen.windowTop() >= 1, "window top at least 1");
  require(screen.windowTop() <= screen.windowBottom(), "window top not below its bottom");
  require(screen.windowBottom() <= kScreenRows, "window bottom at most 25");
}

// A cursor the terminal is asked to show stands on a cell.
VANTO_UNGUIDED inline void requireShownCursorOnScreen(const ScreenImage& image) {
  if (image.cursorShape == CursorShape::Hidden) return;
  require(image.cursor.row >= 1 && image.cursor.row <= kScreenRows, "shown cursor row on screen");
  require(image.cursor.column >= 1 && image.cursor.column <= kScreenColumns,
          "shown cursor column on screen");
}

// Nothing but what the terminal shows as itself in one cell reaches a cell (printable ASCII, as
// bytes), so no byte can act as a terminal control and no character can take two cells.
VANTO_UNGUIDED inline void requireAllShown(const ScreenImage& image, TextEncoding encoding) {
  bool shown = true;
  for (const Cell& cell : image.cells) {
    // Most cells are ASCII: settled here, they cost the fuzzer no call into guided code.
    bool ascii = cell.character >= U' ' && cell.character <= U'~';
    shown = shown && (ascii || isShownAsItself(cell.character, encoding));
  }
  require(shown, "every cell one the terminal shows as itself");
}

// Writing, clearing and scrolling stay inside the window; only row 25, where a caller may write
// from below the window, is shared with it.
VANTO_UNGUIDED inline void requireRowsOutsideWindowKept(const ScreenImage& before,
                                                        const ScreenImage& after, int top,
                                                        int bottom) {
  // Field by field through plain pointers: the padding of a cell rules out memcmp, and calls
  // into the guided library code would cost the fuzzer most of its time.
  bool kept = true;
  for (int row = 1; row < kScreenRows; ++row) {
    if (row >= top && row <= bottom) continue;
    auto offset = static_cast<std::size_t>(row - 1) * kScreenColumns;
    const Cell* was = before.cells.data() + offset;
    const Cell* is = after.cells.data() + offset;
    for (int column = 0; column < kScreenColumns; ++column) {
      kept = kept && was[column].character == is[column].character &&
             was[column].attribute.value == is[column].attribute.value;
    }
  }
  require(kept, "rows outside the window keep their content");
}

}  // namespace vanto::fuzzing

#undef VANTO_UNGUIDED
