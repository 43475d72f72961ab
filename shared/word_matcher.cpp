#include "word_matcher.h"

#include <algorithm>
#include <limits>

namespace vanto {

namespace {

constexpr std::uint32_t kAbsent = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kNoWord = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kRoot = 0;

}  // namespace

WordMatcher::WordMatcher(std::span<const std::string_view> words) {
  for (std::string_view word : words) {
    for (char c : word) {
      std::uint8_t& column = column_[static_cast<unsigned char>(c)];
      if (column == 0) column = static_cast<std::uint8_t>(columns_++);
    }
  }

  // The trie first: next_ holds only the edges of the words.
  addState();
  for (std::size_t index = 0; index < words.size(); ++index) {
    if (words[index].empty()) continue;
    std::uint32_t state = kRoot;
    for (char c : words[index]) {
      const std::size_t edge = state * columns_ + column_[static_cast<unsigned char>(c)];
      if (next_[edge] == kAbsent) next_[edge] = addState();
      state = next_[edge];
    }
    // A repeated word keeps its first place.
    firstEnding_[state] = std::min(firstEnding_[state], static_cast<std::uint32_t>(index));
  }

  // Then, breadth first, every missing edge becomes the edge of the longest suffix that has one,
  // and each state inherits the words ending at its suffix. A suffix is shallower than its state,
  // so it is complete by the time the state is reached.
  std::vector<std::uint32_t> suffix(firstEnding_.size(), kRoot);
  std::vector<std::uint32_t> queue;
  queue.reserve(firstEnding_.size());
  for (std::size_t column = 1; column < columns_; ++column) {
    std::uint32_t& target = next_[column];
    if (target == kAbsent) {
      target = kRoot;
    } else {
      queue.push_back(target);
    }
  }
  next_[0] = kRoot;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::uint32_t state = queue[head];
    const std::uint32_t link = suffix[state];
    firstEnding_[state] = std::min(firstEnding_[state], firstEnding_[link]);
    // Bytes that no word holds break every match.
    next_[state * columns_] = kRoot;
    for (std::size_t column = 1; column < columns_; ++column) {
      std::uint32_t& target = next_[state * columns_ + column];
      const std::uint32_t viaSuffix = next_[link * columns_ + column];
      if (target == kAbsent) {
        target = viaSuffix;
      } else {
        suffix[target] = viaSuffix;
        queue.push_back(target);
      }
    }
  }
}

std::uint32_t WordMatcher::addState() {
  const auto state = static_cast<std::uint32_t>(firstEnding_.size());
  next_.insert(next_.end(), columns_, kAbsent);
  firstEnding_.push_back(kNoWord);
  return state;
}

std::optional<std::size_t> WordMatcher::firstIn(std::string_view text) const {
  std::uint32_t state = kRoot;
  std::uint32_t first = kNoWord;
  for (char c : text) {
    state = next_[state * columns_ + column_[static_cast<unsigned char>(c)]];
    first = std::min(first, firstEnding_[state]);
  }
  if (first == kNoWord) return std::nullopt;
  return first;
}

}  // namespace vanto
