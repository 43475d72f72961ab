// The built-in word lists and the operations over them: the scan of a seed text, the random picks
// and the phrase builder.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "words/random_source.h"
#include "words/word_layout.h"

namespace vanto {

// Rows are store rows, counted from 1 across the three lists; words are counted from 1 within a
// list. Both follow from the lists' layout.
struct WordListLayout {
  WordList list;
  int firstRow;
  int words;
};

struct SubListLayout {
  SubList subList;
  WordList list;
  int restartRow;
  int words;
};

inline constexpr std::array kWordLists = [] {
  std::array<WordListLayout, kWordListRows.size()> lists{};
  int firstRow = 1;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    lists[i] = {kWordListRows[i].list, firstRow, kWordListRows[i].rows * kWordsPerRow};
    firstRow += kWordListRows[i].rows;
  }
  return lists;
}();

inline constexpr std::array kSubLists = [] {
  std::array<SubListLayout, kAdjectiveSubLists.size() + kVerbSubLists.size() + kNounSubLists.size()>
      subLists{};
  std::size_t next = 0;
  for (std::size_t i = 0; i < kWordListRows.size(); ++i) {
    for (const SubListRows& sub : kWordListRows[i].subLists) {
      subLists[next++] = {sub.subList, kWordListRows[i].list,
                          kWordLists[i].firstRow + sub.firstRow - 1,
                          (sub.lastRow - sub.firstRow + 1) * kWordsPerRow};
    }
  }
  return subLists;
}();

constexpr const WordListLayout& layoutOf(WordList list) {
  for (const WordListLayout& layout : kWordLists) {
    if (layout.list == list) return layout;
  }
  return kWordLists.front();  // unreachable: every WordList has a row
}

constexpr const SubListLayout& layoutOf(SubList subList) {
  return kSubLists[static_cast<std::size_t>(subList)];
}

// The word number within its list of a sub-list's first word.
constexpr int firstWordOf(SubList subList) {
  const SubListLayout& sub = layoutOf(subList);
  return (sub.restartRow - layoutOf(sub.list).firstRow) * kWordsPerRow + 1;
}

// The words of a list in list order: word number k at index k - 1, without the end marker.
std::span<const std::string_view> wordsOf(WordList list);

// Words are taken by their number in the list, so no operation depends on the one before; only
// the random source carries state from call to call. Each pick draws exactly once, which keeps
// a phrase reproducible from the generator's state.
class WordStore {
 public:
  explicit WordStore(RandomSource& random);

  // The word number of the first word of the list, in list order, that occurs in seed (bytes
  // compared exactly, inside longer words too); no draw.
  std::optional<int> scan(WordList list, std::string_view seed) const;

  // The scan, then a word from the found word's row, or from anywhere in the list if none is found.
  std::string_view chooseWord(WordList list, std::string_view seed);
  // One of the first four words of the row of word number wordNumber (1 <= wordNumber <= words).
  std::string_view pickInRow(WordList list, int wordNumber);
  std::string_view pickAtRandom(WordList list);
  std::string_view pickAtRandom(SubList subList);

  // Verb, adjective and noun chosen for seed, joined by single blanks. The noun is chosen first,
  // then the verb, then the adjective: that order fixes which draw goes to which word.
  std::string buildPhrase(std::string_view seed);

 private:
  // The word at a list's word number.
  static std::string_view take(WordList list, int wordNumber);

  RandomSource& random_;
};

}  // namespace vanto
