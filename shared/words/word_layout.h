// The fixed layout of the three word lists, as the build checks them and the store reads them:
// rows per list, the word panel's sub-lists in rows, the words of a row, the end marker.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace vanto {

// The values are the lists' tags.
enum class WordList { Adjectives = 2560, Verbs = 4900, Nouns = 7580 };

// The row ranges the word panel draws its eight words from, in list and row order.
enum class SubList { Adjectives1, Adjectives2, Verbs1, Verbs2, Verbs3, Nouns1, Nouns2, Nouns3 };

inline constexpr std::string_view kEndMarker = "*";
inline constexpr int kWordsPerRow = 5;

// Rows are counted from 1 within their list.
struct SubListRows {
  SubList subList;
  std::string_view name;  // as the build's messages name it: "Adjectives1"
  int firstRow;
  int lastRow;
};

struct WordListRows {
  WordList list;
  std::string_view name;  // as the build's messages name the list: "adjective"
  int rows;
  // A phrase is verb, adjective and noun with two blanks; these limits keep it within 57
  // characters.
  std::size_t maxWordLength;
  std::span<const SubListRows> subLists;
};

inline constexpr std::array kAdjectiveSubLists{
    SubListRows{SubList::Adjectives1, "Adjectives1", 1, 117},
    SubListRows{SubList::Adjectives2, "Adjectives2", 118, 234},
};
inline constexpr std::array kVerbSubLists{
    SubListRows{SubList::Verbs1, "Verbs1", 1, 90},
    SubListRows{SubList::Verbs2, "Verbs2", 91, 180},
    SubListRows{SubList::Verbs3, "Verbs3", 181, 268},
};
inline constexpr std::array kNounSubLists{
    SubListRows{SubList::Nouns1, "Nouns1", 1, 180},
    SubListRows{SubList::Nouns2, "Nouns2", 181, 360},
    SubListRows{SubList::Nouns3, "Nouns3", 361, 540},
};

// In store order: the adjectives, the verbs, the nouns.
inline constexpr std::array kWordListRows{
    WordListRows{WordList::Adjectives, "adjective", 234, 16, kAdjectiveSubLists},
    WordListRows{WordList::Verbs, "verb", 268, 16, kVerbSubLists},
    WordListRows{WordList::Nouns, "noun", 540, 23, kNounSubLists},
};

constexpr bool subListsTileTheirLists() {
  std::size_t nextSubList = 0;
  for (const WordListRows& list : kWordListRows) {
    int nextRow = 1;
    for (const SubListRows& sub : list.subLists) {
      if (sub.firstRow != nextRow || sub.lastRow < sub.firstRow) return false;
      if (static_cast<std::size_t>(sub.subList) != nextSubList++) return false;
      nextRow = sub.lastRow + 1;
    }
    if (nextRow != list.rows + 1) return false;
  }
  return true;
}
static_assert(subListsTileTheirLists(), "the sub-lists tile their lists, in SubList order");

}  // namespace vanto
