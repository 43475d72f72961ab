// The part of a long list that a screen's rows show, following a cursor: moves stop at either
// end, and the list scrolls to keep the cursor's line in view.
#pragma once

#include <algorithm>

#include "console/key.h"

namespace vanto {

class ListWindow {
 public:
  explicit ListWindow(int rows) : rows_(rows) {}

  int current() const { return current_; }
  int top() const { return top_; }

  // Up, Down, PgUp, PgDn, Home and End over count lines; false for any other key or an empty
  // list.
  bool move(Key key, int count) {
    if (count == 0) return false;
    if (key == keys::kUp) return moveTo(current_ - 1, count);
    if (key == keys::kDown) return moveTo(current_ + 1, count);
    if (key == keys::kPageUp) return moveTo(current_ - rows_, count);
    if (key == keys::kPageDown) return moveTo(current_ + rows_, count);
    if (key == keys::kHome) return moveTo(0, count);
    if (key == keys::kEnd) return moveTo(count - 1, count);
    return false;
  }

  bool moveTo(int index, int count) {
    if (count == 0) return false;
    current_ = std::clamp(index, 0, count - 1);
    if (current_ < top_) top_ = current_;
    if (current_ >= top_ + rows_) top_ = current_ - rows_ + 1;
    return true;
  }

 private:
  int rows_;
  int current_ = 0;
  int top_ = 0;
};

}  // namespace vanto
