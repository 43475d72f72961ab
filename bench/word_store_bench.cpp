// buildPhrase at its worst and on a typical problem line. The worst seeds are full-length and key
// no word, so no list's scan stops early: one in capitals, whose three-byte groups rule out every
// word at once, and one in lower case full of partial words, which pass the group test and have
// to be searched for.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "words/random_source.h"
#include "words/word_store.h"

namespace {

using vanto::WordList;
using vanto::WordStore;

constexpr std::size_t kLongestLine = 255;

bool keysNothing(const WordStore& store, std::string_view seed) {
  for (WordList list : {WordList::Adjectives, WordList::Verbs, WordList::Nouns}) {
    if (store.scan(list, seed)) return false;
  }
  return true;
}

// Capitals and digits: no list word can occur in it.
std::string upperCaseSeed() {
  constexpr std::string_view kBytes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string seed;
  while (seed.size() < kLongestLine) seed += kBytes[seed.size() % kBytes.size()];
  return seed;
}

// Lower-case letters in a scrambled order, each one kept only if the seed still keys no word, so
// the seed is full of partial words but holds no whole one. Empty if the letters run out.
std::string lowerCaseSeed(const WordStore& store) {
  std::uint32_t state = 12345;
  auto nextRandom = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  std::string seed;
  int deadEnds = 0;
  while (seed.size() < kLongestLine) {
    const std::uint32_t offset = nextRandom() % 26;
    bool extended = false;
    for (std::uint32_t i = 0; i < 26 && !extended; ++i) {
      seed += static_cast<char>('a' + (offset + i) % 26);
      extended = keysNothing(store, seed);
      if (!extended) seed.pop_back();
    }
    if (!extended) {
      if (seed.empty() || ++deadEnds > 1000) return "";
      seed.pop_back();
    }
  }
  return seed;
}

void runBuildPhrase(benchmark::State& state, const std::string& seed, bool mustKeyNothing) {
  vanto::SeededRandom random;
  random.seed(1);
  WordStore store(random);
  if (seed.empty()) {
    state.SkipWithError("could not make a lower-case seed that keys no word");
    return;
  }
  if (mustKeyNothing && !keysNothing(store, seed)) {
    state.SkipWithError("the seed keys a word");
    return;
  }
  for (auto _ : state) {
    std::string phrase = store.buildPhrase(seed);
    benchmark::DoNotOptimize(phrase);
  }
}

void BM_BuildPhraseUpperCaseKeysNothing(benchmark::State& state) {
  runBuildPhrase(state, upperCaseSeed(), true);
}

void BM_BuildPhraseLowerCaseKeysNothing(benchmark::State& state) {
  vanto::SeededRandom random;
  const std::string seed = lowerCaseSeed(WordStore(random));
  runBuildPhrase(state, seed, true);
}

void BM_BuildPhraseTypicalProblem(benchmark::State& state) {
  runBuildPhrase(state, "how can we cut the cost of our weekly team meeting", false);
}

BENCHMARK(BM_BuildPhraseUpperCaseKeysNothing);
BENCHMARK(BM_BuildPhraseLowerCaseKeysNothing);
BENCHMARK(BM_BuildPhraseTypicalProblem);

}  // namespace
