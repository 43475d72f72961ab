#include "words/word_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "scripted_random.h"
#include "word_data.h"

namespace {

using namespace vanto::test_support;
using vanto::SubList;
using vanto::WordList;
using vanto::WordStore;
using vanto::word_data::kItems;

constexpr int kAdjectives = 1170;
constexpr int kVerbs = 1340;
constexpr int kNouns = 2700;

int wordsIn(WordList list) {
  switch (list) {
    case WordList::Adjectives:
      return kAdjectives;
    case WordList::Verbs:
      return kVerbs;
    case WordList::Nouns:
      return kNouns;
  }
  return 0;
}

std::string_view word(WordList list, int number) {
  return vanto::wordsOf(list)[static_cast<std::size_t>(number - 1)];
}

std::optional<int> firstByFind(WordList list, std::string_view seed) {
  for (int k = 1; k <= wordsIn(list); ++k) {
    if (seed.find(word(list, k)) != std::string_view::npos) return k;
  }
  return std::nullopt;
}

constexpr WordList kAllLists[] = {WordList::Adjectives, WordList::Verbs, WordList::Nouns};

// --- The compiled-in data --------------------------------------------------------------------

TEST(WordData, ListsHaveTheirCountsAndEndMarkers) {
  ASSERT_EQ(kItems.size(), 5213u);
  std::vector<std::size_t> markers;
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    if (kItems[i] == vanto::kEndMarker) markers.push_back(i);
  }
  EXPECT_EQ(markers, (std::vector<std::size_t>{1170, 2511, 5212}));
}

TEST(WordData, EveryWordHasAValidFormAndLength) {
  for (WordList list : kAllLists) {
    const std::size_t maxLength = list == WordList::Nouns ? 23 : 16;
    for (int k = 1; k <= wordsIn(list); ++k) {
      const std::string_view w = word(list, k);
      SCOPED_TRACE(testing::Message() << "word " << k << " \"" << w << "\"");
      ASSERT_FALSE(w.empty());
      EXPECT_LE(w.size(), maxLength);
      EXPECT_NE(w.front(), ' ');
      EXPECT_NE(w.back(), ' ');
      EXPECT_EQ(w.find("  "), std::string_view::npos);
      EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == ' ' || c == '-';
      }));
    }
  }
}

TEST(WordData, SampleRowsStandAtTheirRows) {
  struct Sample {
    WordList list;
    int row;
    std::string_view words;
  };
  const Sample samples[] = {
      {WordList::Adjectives, 1, "docile,simple,nice,energetic,complicated"},
      {WordList::Adjectives, 4, "heavy handed,tough,hard,soft,comfortable"},
      {WordList::Adjectives, 39, "large,huge,great,small,tiny"},
      {WordList::Verbs, 1, "catch,discover,identify,lose,waste"},
      {WordList::Verbs, 30, "end,finish,complete,start,initiate"},
      {WordList::Nouns, 1,
       "icing on the cake,rich harvest,where the rainbow ends,poor do,dead end"},
      {WordList::Nouns, 63, "partner,helper,friend,opponent,enemy"},
      {WordList::Nouns, 540, "medley,dwelling,collection,mess,mixed selection"},
  };
  for (const Sample& sample : samples) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(sample.list) << " row " << sample.row);
    std::string row;
    for (int k = sample.row * 5 - 4; k <= sample.row * 5; ++k) {
      row += std::string(row.empty() ? "" : ",") + std::string(word(sample.list, k));
    }
    EXPECT_EQ(row, sample.words);
  }
}

// --- The scan --------------------------------------------------------------------------------

TEST(WordStore, ScanFindsTheFirstListWordInTheSeed) {
  struct ScanCase {
    WordList list;
    std::string_view seed;
    std::optional<int> found;
  };
  const ScanCase cases[] = {
      {WordList::Adjectives, "", std::nullopt},
      {WordList::Verbs, "", std::nullopt},
      {WordList::Nouns, "", std::nullopt},
      {WordList::Adjectives, "HOW CAN WE CUT THE COST OF A SIMPLE PLAN", std::nullopt},
      {WordList::Verbs, "HOW CAN WE CUT THE COST OF A SIMPLE PLAN", std::nullopt},
      {WordList::Nouns, "HOW CAN WE CUT THE COST OF A SIMPLE PLAN", std::nullopt},
      {WordList::Adjectives, "*", std::nullopt},
      {WordList::Verbs, "* ** *", std::nullopt},
      {WordList::Nouns, "*", std::nullopt},
      {WordList::Adjectives, "a simple plan", 2},
      {WordList::Adjectives, "simple or docile", 1},  // list order wins, not the place in the seed
      {WordList::Adjectives, "undocileness", 1},      // inside a longer word
      {WordList::Verbs, "recatching", 1},
      {WordList::Nouns, "the icing on the cakes", 1},
  };
  ScriptedRandom random;
  const WordStore store(random);
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(std::string(c.seed));
    EXPECT_EQ(store.scan(c.list, c.seed), c.found);
  }
  // A phrase counts only with its blanks.
  EXPECT_NE(store.scan(WordList::Nouns, "icingonthecake"), 1);
  EXPECT_EQ(random.taken(), 0u);
}

TEST(WordStore, ScanAgreesWithASearchForEachWordInTurn) {
  std::mt19937 generator(5);
  auto pick = [&](std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(generator);
  };
  constexpr std::string_view kFiller = "xqz -*ABC'";
  ScriptedRandom random;
  const WordStore store(random);
  for (int trial = 0; trial < 300; ++trial) {
    // Pieces of list words, whole, cut short or cut open, between filler bytes.
    std::string seed;
    while (seed.size() < 200) {
      const std::string_view w = kItems[pick(kItems.size())];
      const std::size_t from = pick(2) == 0 ? 0 : pick(w.size());
      seed += w.substr(from, pick(w.size() + 1));
      seed += kFiller[pick(kFiller.size())];
    }
    seed.resize(std::min<std::size_t>(seed.size(), 255));
    for (WordList list : kAllLists) {
      ASSERT_EQ(store.scan(list, seed), firstByFind(list, seed)) << "seed \"" << seed << "\"";
    }
  }
}

// --- The picks -------------------------------------------------------------------------------

TEST(WordStore, PickInRowTakesOneOfTheFirstFourWordsOfTheRow) {
  struct RowCase {
    WordList list;
    int wordNumber;
    double draw;
    int expected;
  };
  const RowCase cases[] = {
      {WordList::Verbs, 1340, 0.0, 1336},       {WordList::Verbs, 1340, kJustBelowOne, 1339},
      {WordList::Adjectives, 6, 0.0, 6},        {WordList::Adjectives, 6, kJustBelowOne, 9},
      {WordList::Adjectives, 2, 0.5, 3},        {WordList::Adjectives, 5, 0.25, 2},
      {WordList::Adjectives, 1170, 0.74, 1168}, {WordList::Nouns, 2700, kJustBelowOne, 2699},
      {WordList::Nouns, 313, 0.0, 311},         {WordList::Nouns, 1, 0.75, 4},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<int>(c.list) << " word " << c.wordNumber << " draw " << c.draw);
    ScriptedRandom random({c.draw});
    WordStore store(random);
    EXPECT_EQ(store.pickInRow(c.list, c.wordNumber), word(c.list, c.expected));
    EXPECT_EQ(random.taken(), 1u);
  }
}

struct Range {
  int first;  // word number in the list
  int words;
};

// One draw aimed at the middle of each word's share of [0, 1), then both ends of the interval.
void expectEveryWordOnce(ScriptedRandom& random, WordList list, Range range,
                         const std::function<std::string_view()>& pick) {
  for (int i = 0; i < range.words; ++i) {
    random.script({(i + 0.5) / range.words});
    ASSERT_EQ(pick(), word(list, range.first + i)) << "word " << range.first + i;
  }
  random.script({0.0, kJustBelowOne});
  EXPECT_EQ(pick(), word(list, range.first));
  EXPECT_EQ(pick(), word(list, range.first + range.words - 1));
  EXPECT_EQ(random.taken(), 2u);
}

TEST(WordStore, PickAtRandomReachesEveryWordOfAListAndNeverTheEndMarker) {
  ScriptedRandom random;
  WordStore store(random);
  for (WordList list : kAllLists) {
    SCOPED_TRACE(static_cast<int>(list));
    expectEveryWordOnce(random, list, {1, wordsIn(list)}, [&] { return store.pickAtRandom(list); });
  }
}

TEST(WordStore, PickAtRandomOfASubListStaysInsideIt) {
  struct SubCase {
    SubList subList;
    WordList list;
    Range range;
  };
  const SubCase cases[] = {
      {SubList::Adjectives1, WordList::Adjectives, {1, 585}},
      {SubList::Adjectives2, WordList::Adjectives, {586, 585}},
      {SubList::Verbs1, WordList::Verbs, {1, 450}},
      {SubList::Verbs2, WordList::Verbs, {451, 450}},
      {SubList::Verbs3, WordList::Verbs, {901, 440}},
      {SubList::Nouns1, WordList::Nouns, {1, 900}},
      {SubList::Nouns2, WordList::Nouns, {901, 900}},
      {SubList::Nouns3, WordList::Nouns, {1801, 900}},
  };
  ScriptedRandom random;
  WordStore store(random);
  for (const SubCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.subList));
    expectEveryWordOnce(random, c.list, c.range, [&] { return store.pickAtRandom(c.subList); });
  }
}

TEST(WordStore, SeededPicksOfVerbs3KeepToItsWords) {
  std::set<std::string_view> verbs3;
  for (int k = 901; k <= kVerbs; ++k) verbs3.insert(word(WordList::Verbs, k));
  vanto::SeededRandom random;
  random.seed(3);
  WordStore store(random);
  std::set<std::string_view> seen;
  for (int i = 0; i < 20000; ++i) {
    const std::string_view picked = store.pickAtRandom(SubList::Verbs3);
    ASSERT_TRUE(verbs3.contains(picked)) << picked;
    seen.insert(picked);
  }
  EXPECT_EQ(seen, verbs3);
}

// --- chooseWord and buildPhrase --------------------------------------------------------------

TEST(WordStore, ChooseWordTakesTheFoundWordsRowNeverItsFifthWord) {
  struct ChooseCase {
    std::string_view seed;
    double draw;
    std::string_view expected;
  };
  const ChooseCase cases[] = {
      {"a simple plan", 0.0, "docile"},
      {"a simple plan", 0.25, "simple"},
      {"a simple plan", 0.5, "nice"},
      {"a simple plan", 0.75, "energetic"},
      {"a simple plan", kJustBelowOne, "energetic"},
      {"undocileness", 0.5, "nice"},
  };
  for (const ChooseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seed << " draw " << c.draw);
    ScriptedRandom random({c.draw});
    WordStore store(random);
    EXPECT_EQ(store.chooseWord(WordList::Adjectives, c.seed), c.expected);
    EXPECT_EQ(random.taken(), 1u);
  }
}

// What a phrase must be, from the rules: a found word's row, or anywhere in the list.
std::string_view expectedChoice(WordList list, std::string_view seed, double draw) {
  if (const std::optional<int> found = firstByFind(list, seed)) {
    const int rowStart = (*found - 1) / 5 * 5 + 1;
    return word(list, rowStart + static_cast<int>(draw * 4));
  }
  return word(list, static_cast<int>(draw * wordsIn(list)) + 1);
}

TEST(WordStore, BuildPhraseDrawsForNounThenVerbThenAdjective) {
  struct PhraseCase {
    std::string_view seed;
    double nounDraw, verbDraw, adjectiveDraw;
  };
  const PhraseCase cases[] = {
      {"", 0.0, 0.5, kJustBelowOne},
      {"A SIMPLE PLAN", 0.1, 0.2, 0.3},
      {"*", kJustBelowOne, 0.0, 0.5},
      {"a simple plan", 0.9, 0.6, 0.5},
      {"how can we cut the cost of our weekly team meeting", 0.3, 0.7, 0.2},
      {"icing on the cake and the end of a docile friend", 0.0, 0.8, 0.26},
  };
  for (const PhraseCase& c : cases) {
    SCOPED_TRACE(std::string(c.seed));
    ScriptedRandom random({c.nounDraw, c.verbDraw, c.adjectiveDraw});
    WordStore store(random);
    const std::string expected =
        std::string(expectedChoice(WordList::Verbs, c.seed, c.verbDraw)) + " " +
        std::string(expectedChoice(WordList::Adjectives, c.seed, c.adjectiveDraw)) + " " +
        std::string(expectedChoice(WordList::Nouns, c.seed, c.nounDraw));
    EXPECT_EQ(store.buildPhrase(c.seed), expected);
    EXPECT_EQ(random.taken(), 3u);
  }
  // Spelled out once, for an empty seed: the three draws give noun 1, verb 671, adjective 1170.
  ScriptedRandom random({0.0, 0.5, kJustBelowOne});
  WordStore store(random);
  EXPECT_EQ(store.buildPhrase(""), std::string(word(WordList::Verbs, 671)) + " " +
                                       std::string(word(WordList::Adjectives, kAdjectives)) +
                                       " icing on the cake");
}

TEST(WordStore, SameGeneratorStateGivesTheSamePhrase) {
  const std::string_view seeds[] = {"", "a simple plan", "how can we cut the cost of our meeting"};
  vanto::SeededRandom random;
  WordStore store(random);
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    std::vector<std::string> first;
    random.seed(seed);
    for (std::string_view text : seeds) first.push_back(store.buildPhrase(text));
    random.seed(seed);
    for (std::size_t i = 0; i < std::size(seeds); ++i) {
      EXPECT_EQ(store.buildPhrase(seeds[i]), first[i]);
    }
  }
}

}  // namespace
