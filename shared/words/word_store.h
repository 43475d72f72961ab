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

namespace vanto {

// The values are the lists' tags.
enum class WordList { Adjectives = 2560, Verbs = 4900, Nouns = 7580 };

// The row ranges the word panel draws its eight words from.
enum class SubList { Adjectives1, Adjectives2, Verbs1, Verbs2, Verbs3, Nouns1, Nouns2, Nouns3 };

inline constexpr std::string_view kEndMarker = "*";
inline constexpr int kWordsPerRow = 5;

// Rows are store rows, counted from 1 across the three lists; words are counted from 1 within a
// list. The build checks the word data against the same figures.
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

inline constexpr std::array kWordLists{
    WordListLayout{WordList::Adjectives, 1, 1170},
    WordListLayout{WordList::Verbs, 235, 1340},
    WordListLayout{WordList::Nouns, 503, 2700},
};

inline constexpr std::array kSubLists{
    SubListLayout{SubList::Adjectives1, WordList::Adjectives, 1, 585},
    SubListLayout{SubList::Adjectives2, WordList::Adjectives, 118, 585},
    SubListLayout{SubList::Verbs1, WordList::Verbs, 235, 450},
    SubListLayout{SubList::Verbs2, WordList::Verbs, 325, 450},
    SubListLayout{SubList::Verbs3, WordList::Verbs, 415, 440},
    SubListLayout{SubList::Nouns1, WordList::Nouns, 503, 900},
    SubListLayout{SubList::Nouns2, WordList::Nouns, 683, 900},
    SubListLayout{SubList::Nouns3, WordList::Nouns, 863, 900},
};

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
