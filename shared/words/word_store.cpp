#include "words/word_store.h"

#include <span>

#include "word_data.h"
#include "words/word_matcher.h"

namespace vanto {

namespace {

using word_data::kItems;

// The index in kItems of a list's first word: the lists before it each end with their marker.
constexpr std::size_t firstItemOf(WordList list) {
  std::size_t item = 0;
  for (const WordListLayout& layout : kWordLists) {
    if (layout.list == list) break;
    item += static_cast<std::size_t>(layout.words) + 1;
  }
  return item;
}

constexpr std::size_t itemOf(WordList list, int wordNumber) {
  return firstItemOf(list) + static_cast<std::size_t>(wordNumber - 1);
}

constexpr bool listsFollowEachOther() {
  int nextRow = 1;
  for (const WordListLayout& layout : kWordLists) {
    if (layout.firstRow != nextRow || layout.words % kWordsPerRow != 0) return false;
    nextRow += layout.words / kWordsPerRow;
  }
  return true;
}

constexpr bool subListsTileTheirLists() {
  for (const WordListLayout& list : kWordLists) {
    int nextWord = 1;
    for (const SubListLayout& sub : kSubLists) {
      if (sub.list != list.list) continue;
      if (firstWordOf(sub.subList) != nextWord || sub.words % kWordsPerRow != 0) return false;
      nextWord += sub.words;
    }
    if (nextWord != list.words + 1) return false;
  }
  for (std::size_t i = 0; i < kSubLists.size(); ++i) {
    if (static_cast<std::size_t>(kSubLists[i].subList) != i) return false;
  }
  return true;
}

static_assert(listsFollowEachOther());
static_assert(subListsTileTheirLists());

// The word data that wordgen checked must have the shape these operations count on.
static_assert(static_cast<std::size_t>(layoutOf(WordList::Adjectives).words) ==
              word_data::kAdjectiveWords);
static_assert(static_cast<std::size_t>(layoutOf(WordList::Verbs).words) == word_data::kVerbWords);
static_assert(static_cast<std::size_t>(layoutOf(WordList::Nouns).words) == word_data::kNounWords);
static_assert(firstItemOf(WordList::Nouns) + word_data::kNounWords + 1 == word_data::kItemCount);
static_assert(std::size(word_data::kSubListWords) == kSubLists.size());
static_assert([] {
  for (std::size_t i = 0; i < kSubLists.size(); ++i) {
    if (static_cast<std::size_t>(kSubLists[i].words) != word_data::kSubListWords[i]) return false;
  }
  return true;
}());

}  // namespace

std::span<const std::string_view> wordsOf(WordList list) {
  return std::span(kItems).subspan(firstItemOf(list),
                                   static_cast<std::size_t>(layoutOf(list).words));
}

namespace {

// Built once per run: the data never changes, and every store of the run scans the same lists.
const WordMatcher& matcherFor(WordList list) {
  static const std::array matchers{
      WordMatcher(wordsOf(WordList::Adjectives)),
      WordMatcher(wordsOf(WordList::Verbs)),
      WordMatcher(wordsOf(WordList::Nouns)),
  };
  for (std::size_t i = 0; i < kWordLists.size(); ++i) {
    if (kWordLists[i].list == list) return matchers[i];
  }
  return matchers.front();  // unreachable: every WordList has a layout
}

// A draw u in [0, 1) scaled to a whole number in [0, range).
int scaled(double u, int range) {
  return static_cast<int>(u * range);
}

}  // namespace

WordStore::WordStore(RandomSource& random) : random_(random) {
  // Building the matchers here keeps the first phrase of a run as fast as the others.
  matcherFor(WordList::Adjectives);
}

std::optional<int> WordStore::scan(WordList list, std::string_view seed) const {
  const std::optional<std::size_t> index = matcherFor(list).firstIn(seed);
  if (!index) return std::nullopt;
  return static_cast<int>(*index) + 1;
}

std::string_view WordStore::chooseWord(WordList list, std::string_view seed) {
  if (const std::optional<int> found = scan(list, seed)) return pickInRow(list, *found);
  return pickAtRandom(list);
}

std::string_view WordStore::pickInRow(WordList list, int wordNumber) {
  const int rowStart = wordNumber - (wordNumber - 1) % kWordsPerRow;
  // Never the row's fifth word: the pick stays among the first four.
  return take(list, rowStart + scaled(random_.uniformRandom(), kWordsPerRow - 1));
}

std::string_view WordStore::pickAtRandom(WordList list) {
  return take(list, scaled(random_.uniformRandom(), layoutOf(list).words) + 1);
}

std::string_view WordStore::pickAtRandom(SubList subList) {
  const SubListLayout& sub = layoutOf(subList);
  return take(sub.list, firstWordOf(subList) + scaled(random_.uniformRandom(), sub.words));
}

std::string WordStore::buildPhrase(std::string_view seed) {
  const std::string_view noun = chooseWord(WordList::Nouns, seed);
  const std::string_view verb = chooseWord(WordList::Verbs, seed);
  const std::string_view adjective = chooseWord(WordList::Adjectives, seed);
  std::string phrase;
  phrase.reserve(verb.size() + adjective.size() + noun.size() + 2);
  phrase.append(verb).append(" ").append(adjective).append(" ").append(noun);
  return phrase;
}

std::string_view WordStore::take(WordList list, int wordNumber) {
  return kItems[itemOf(list, wordNumber)];
}

}  // namespace vanto
