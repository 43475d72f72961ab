// Finds the first word, in list order, that occurs anywhere in a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vanto {

// A substring search for each word in turn would cost thousands of searches per phrase. Instead
// the text's three-byte groups are noted once in a bit table, and a word is searched for only
// when its first and last three bytes both stand in the text, which rules out almost every word
// with two bit tests. The tables are a few bytes a word, so the programs stay small and start
// at once.
class WordMatcher {
 public:
  // Empty words never match. The matcher refers to the words, which must outlive it (the
  // programs' words are compiled in).
  explicit WordMatcher(std::span<const std::string_view> words);

  // The index of the first word in the given order that occurs in text as a substring, with
  // bytes compared exactly; not the word that occurs first in the text.
  std::optional<std::size_t> firstIn(std::string_view text) const;

 private:
  // The bit numbers of a word's first and last three bytes; a shorter word is always searched.
  struct Groups {
    std::uint16_t first;
    std::uint16_t last;
    bool shortWord;
  };

  std::span<const std::string_view> words_;
  std::vector<Groups> groups_;
};

}  // namespace vanto
