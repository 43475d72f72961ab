#include "words/word_matcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vanto::WordMatcher;

std::optional<std::size_t> firstByFind(const std::vector<std::string_view>& words,
                                       std::string_view text) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!words[i].empty() && text.find(words[i]) != std::string_view::npos) return i;
  }
  return std::nullopt;
}

struct MatchCase {
  std::vector<std::string_view> words;
  std::string_view text;
  std::optional<std::size_t> first;
};

TEST(WordMatcher, FindsTheFirstWordInListOrder) {
  const MatchCase cases[] = {
      {{"he", "she", "his", "hers"}, "ushers", 0},
      {{"hers", "his", "she", "he"}, "ushers", 0},
      {{"x", "she", "he"}, "ushers", 1},
      {{"late", "early"}, "early or late", 0},
      // Words found only through a suffix of the path being followed.
      {{"abcd", "bc"}, "abce", 1},
      {{"abcd", "bcx"}, "abcx", 1},
      {{"aab"}, "aaab", 0},
      {{"abab"}, "abaabab", 0},
      // A repeated word keeps its first place.
      {{"cd", "ab", "ab"}, "ab", 1},
      {{"ab", "cd", "ab"}, "xab", 0},
      {{"zz", "a"}, "bab", 1},
      // Bytes compare exactly: case, blanks and bytes no word holds all count.
      {{"ab"}, "AB", std::nullopt},
      {{"ab"}, "a*b", std::nullopt},
      {{"a b"}, "ab", std::nullopt},
      {{"a b"}, "xa b", 0},
      {{"ab"}, "", std::nullopt},
      {{"", "ab"}, "", std::nullopt},
      {{"", "ab"}, "ab", 1},
      {{}, "anything", std::nullopt},
      {{"\xe9t\xe9"}, "l'\xe9t\xe9", 0},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(WordMatcher(c.words).firstIn(c.text), c.first);
  }
}

// A small alphabet makes overlaps, repeats and shared prefixes and suffixes common.
TEST(WordMatcher, AgreesWithASearchForEachWordInTurn) {
  std::mt19937 generator(1);
  auto randomText = [&](std::size_t maxLength, std::string_view alphabet) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(generator), ' ');
    for (char& c : text) {
      c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(generator)];
    }
    return text;
  };
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<std::string> owned;
    for (int i = std::uniform_int_distribution<int>(1, 12)(generator); i > 0; --i) {
      owned.push_back(randomText(4, "abc"));
    }
    const std::vector<std::string_view> words(owned.begin(), owned.end());
    const WordMatcher matcher(words);
    for (int t = 0; t < 30; ++t) {
      const std::string text = randomText(14, "abcd");
      ASSERT_EQ(matcher.firstIn(text), firstByFind(words, text))
          << "text \"" << text << "\", " << words.size() << " words";
    }
  }
}

}  // namespace
