// Finds the first word, in list order, that occurs anywhere in a text, reading the text once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vanto {

// An Aho-Corasick automaton over a fixed set of words. Searching the text for each word in turn
// costs one substring search per word, thousands for a phrase; the automaton reads each byte of the
// text once, whatever the number of words.
class WordMatcher {
 public:
  // Empty words never match. The matcher keeps no reference to the words.
  explicit WordMatcher(std::span<const std::string_view> words);

  // The index of the first word in the given order that occurs in text as a substring, with
  // bytes compared exactly; not the word that occurs first in the text.
  std::optional<std::size_t> firstIn(std::string_view text) const;

 private:
  std::uint32_t addState();

  std::array<std::uint8_t, 256> column_{};  // a byte's column; 0 for bytes no word holds
  std::size_t columns_ = 1;
  std::vector<std::uint32_t> next_;  // state * columns_ + column -> state
  // Per state, the least index among the words that end at this point of the text.
  std::vector<std::uint32_t> firstEnding_;
};

}  // namespace vanto
