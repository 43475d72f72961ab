// How well the compiled-in word lists answer everyday problem statements: for each list, how many
// statements key a word at all, how many of those key the typed word itself (or a form of it)
// rather than a word hidden inside another, which entries the scan can never reach, and a sample
// of restatements to read. Prints figures; it asserts nothing.
//
//   word_quality [STATEMENTS.txt [SAMPLES]]
//
// One statement a line; the default file is the project's own set. The sample statements and the
// random seed are fixed, so two runs on different word data restate the same statements.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "words/random_source.h"
#include "words/word_store.h"

namespace {

using vanto::WordList;
using vanto::WordStore;

constexpr std::uint64_t kSampleSeed = 2026;

struct ListName {
  WordList list;
  std::string_view name;
};

// In the order buildPhrase scans them.
constexpr ListName kLists[] = {
    {WordList::Nouns, "noun"}, {WordList::Verbs, "verb"}, {WordList::Adjectives, "adjective"}};

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Endings that leave the word what it was: meeting in "meetings", drain in "draining", stop in
// "stopped", late in "later", paint in "paintings".
bool isInflection(std::string_view word, std::string_view ending) {
  static constexpr std::string_view kEndings[] = {"",     "s",  "es", "ed",  "d",  "ing",
                                                  "ings", "er", "r",  "ers", "rs", "est",
                                                  "st",   "ly", "y",  "n",   "en"};
  if (std::find(std::begin(kEndings), std::end(kEndings), ending) != std::end(kEndings)) {
    return true;
  }
  // A doubled last letter: "stopped", "bigger", "planning".
  if (!ending.empty() && ending.front() == word.back()) {
    ending.remove_prefix(1);
    return ending == "ed" || ending == "ing" || ending == "ings" || ending == "er" ||
           ending == "est" || ending == "y";
  }
  return false;
}

// Whether entry stands in text as a word of its own (or an inflection of it) at some place, not
// only inside another word.
bool standsAsWord(std::string_view text, std::string_view entry) {
  for (std::size_t at = text.find(entry); at != std::string_view::npos;
       at = text.find(entry, at + 1)) {
    if (at > 0 && isLetter(text[at - 1])) continue;
    std::size_t end = at + entry.size();
    while (end < text.size() && isLetter(text[end])) ++end;
    if (isInflection(entry, text.substr(at + entry.size(), end - at - entry.size()))) return true;
  }
  return false;
}

// The word of text in which entry was found, for showing where a hidden hit came from.
std::string_view wordAround(std::string_view text, std::string_view entry) {
  const std::size_t at = text.find(entry);
  std::size_t start = at;
  while (start > 0 && isLetter(text[start - 1])) --start;
  std::size_t end = at + entry.size();
  while (end < text.size() && isLetter(text[end])) ++end;
  return text.substr(start, end - start);
}

int rowOf(int wordNumber) {
  return (wordNumber - 1) / vanto::kWordsPerRow + 1;
}

double percent(std::size_t part, std::size_t whole) {
  return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

std::optional<std::vector<std::string>> readStatements(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> statements;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) statements.push_back(line);
  }
  return statements;
}

struct ListFigures {
  std::size_t keyed = 0;
  std::size_t ownWord = 0;
  std::map<std::string, int> hidden;  // "entry in word" -> statements
  std::vector<std::string> neverFound;
};

ListFigures measure(WordStore& store, WordList list, const std::vector<std::string>& statements) {
  ListFigures figures;
  const std::span<const std::string_view> words = vanto::wordsOf(list);
  for (const std::string& statement : statements) {
    const std::optional<int> found = store.scan(list, statement);
    if (!found) continue;
    ++figures.keyed;
    const std::string_view entry = words[static_cast<std::size_t>(*found - 1)];
    if (standsAsWord(statement, entry)) {
      ++figures.ownWord;
    } else {
      ++figures.hidden[std::string(entry) + " in " + std::string(wordAround(statement, entry))];
    }
  }
  // An entry is reachable when typing the entry alone finds a word of its own row.
  for (std::size_t i = 0; i < words.size(); ++i) {
    const int wordNumber = static_cast<int>(i) + 1;
    const std::optional<int> found = store.scan(list, words[i]);
    if (found && rowOf(*found) < rowOf(wordNumber)) {
      figures.neverFound.push_back(
          "row " + std::to_string(rowOf(wordNumber)) + " \"" + std::string(words[i]) + "\" (row " +
          std::to_string(rowOf(*found)) + " \"" +
          std::string(words[static_cast<std::size_t>(*found - 1)]) + "\")");
    }
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3) {
    std::cerr << "usage: word_quality [STATEMENTS.txt [SAMPLES]]\n";
    return 2;
  }
  const std::string path = argc > 1 ? argv[1] : VANTO_PROBLEM_STATEMENTS;
  const int samples = argc > 2 ? std::atoi(argv[2]) : 20;
  const std::optional<std::vector<std::string>> statements = readStatements(path);
  if (!statements || statements->empty()) {
    std::cerr << path << ": no statements to read\n";
    return 1;
  }

  vanto::SeededRandom random;
  WordStore store(random);
  std::printf("%zu statements from %s\n\n", statements->size(), path.c_str());
  std::printf("%-10s %8s %10s %12s\n", "list", "keyed", "own word", "never found");
  std::map<std::string_view, ListFigures> figuresOf;
  ListFigures all;
  for (const ListName& list : kLists) {
    ListFigures& figures = figuresOf[list.name] = measure(store, list.list, *statements);
    std::printf("%-10s %7.1f%% %9.1f%% %12zu\n", std::string(list.name).c_str(),
                percent(figures.keyed, statements->size()), percent(figures.ownWord, figures.keyed),
                figures.neverFound.size());
    all.keyed += figures.keyed;
    all.ownWord += figures.ownWord;
  }
  // Keyed is out of one scan per list and statement here; own word out of the words keyed.
  std::printf("%-10s %7.1f%% %9.1f%%\n", "all",
              percent(all.keyed, std::size(kLists) * statements->size()),
              percent(all.ownWord, all.keyed));

  for (const ListName& list : kLists) {
    const ListFigures& figures = figuresOf[list.name];
    if (!figures.hidden.empty()) {
      std::printf("\n%s entries found inside another word (statements):\n",
                  std::string(list.name).c_str());
      std::vector<std::pair<int, std::string>> byCount;
      for (const auto& [hit, count] : figures.hidden) byCount.emplace_back(-count, hit);
      std::sort(byCount.begin(), byCount.end());
      for (const auto& [count, hit] : byCount) std::printf("  %3d  %s\n", -count, hit.c_str());
    }
    if (!figures.neverFound.empty()) {
      std::printf("\n%s entries that can never be found (hidden by):\n",
                  std::string(list.name).c_str());
      for (const std::string& entry : figures.neverFound) std::printf("  %s\n", entry.c_str());
    }
  }

  // Evenly spread over the file, so the same statements come up whatever the word data.
  std::printf("\nRestatements (seed %llu):\n", static_cast<unsigned long long>(kSampleSeed));
  random.seed(kSampleSeed);
  const std::size_t count = std::min(statements->size(), static_cast<std::size_t>(samples));
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& statement = (*statements)[i * statements->size() / count];
    std::printf("  %s\n      how to %s\n", statement.c_str(), store.buildPhrase(statement).c_str());
  }
  return 0;
}
