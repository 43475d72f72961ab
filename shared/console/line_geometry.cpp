#include "console/line_geometry.h"

#include <algorithm>

namespace vanto {

LineGeometry::LineGeometry(Position start, int windowTop, int windowBottom)
    : start_(start),
      firstRow_(start.row >= windowTop ? windowTop : 1),
      lastRow_(start.row <= windowBottom ? windowBottom : kScreenRows),
      scrolls_(start.row <= windowBottom) {}

int LineGeometry::scrollToShow(std::size_t length, std::size_t position) {
  std::size_t farthest = std::max(position, length == 0 ? 0 : length - 1);
  int scrolls = 0;
  while (scrolls_ && place(farthest).row > lastRow_) {
    --start_.row;
    ++scrolls;
  }
  return scrolls;
}

Position LineGeometry::place(std::size_t index) const {
  auto offset = static_cast<int>(index) + start_.column - 1;
  return Position{start_.row + offset / kScreenColumns, offset % kScreenColumns + 1};
}

bool LineGeometry::drawsOn(Position place) const {
  return place.row >= firstRow_ && place.row <= lastRow_;
}

Position LineGeometry::cursorAt(std::size_t position) const {
  Position cursor = place(position);
  cursor.row = std::clamp(cursor.row, 1, kScreenRows);
  return cursor;
}

Position LineGeometry::endOf(std::size_t length) const {
  Position end = start_;
  if (length > 0) {
    Position last = place(length - 1);
    end = {last.row, last.column + 1};
  }
  return {std::clamp(end.row, firstRow_, lastRow_), end.column};
}

}  // namespace vanto
