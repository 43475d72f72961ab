// How well the compiled-in word lists answer everyday problem statements: for each list, how many
// statements key a word at all (out of all, and out of those that hold a lower-case word of three
// letters or more, the only ones a case-sensitive scan can key), how many of those key the typed
// word itself (or a form of it) rather than a word hidden inside another, which entries the scan
// can never reach, how many phrases repeat a stem across verb, adjective and noun, and a sample of
// restatements to read. Prints figures; it asserts nothing.
//
//   word_quality [STATEMENTS [SAMPLES]]
//   word_quality --phrases STATEMENTS
//
// One statement a line, "N<TAB>statement" or the statement alone; the default file is the
// project's own set. Each statement's phrase is built with the random source seeded by its N, or
// by its line number when it has none, so two runs on different word data restate every statement
// from the same draws, and the figures and a blind read see the same phrases. --phrases writes
// "statement<TAB>phrase" lines, the form a blind comparison reads.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "words/random_source.h"
#include "words/word_store.h"

namespace {

using vanto::WordList;
using vanto::WordStore;

constexpr std::string_view kPhrasesOption = "--phrases";
constexpr std::string_view kUsage =
    "usage: word_quality [STATEMENTS [SAMPLES]]\n"
    "       word_quality --phrases STATEMENTS\n";
constexpr int kDefaultSamples = 20;
// Enough of the statements no list keys, and of the repeated stems, to see what they have in
// common without burying the figures.
constexpr std::size_t kListedMisses = 15;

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

struct Statement {
  std::uint64_t seed;
  std::string text;
};

// "N<TAB>statement" takes N as its seed; a line without a leading number takes its line number.
std::optional<std::vector<Statement>> readStatements(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<Statement> statements;
  std::uint64_t lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t tab = line.find('\t');
    const bool numbered = tab != std::string::npos && tab > 0 &&
                          std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(tab),
                                      [](char c) { return c >= '0' && c <= '9'; });
    Statement statement{lineNumber, line};
    if (numbered) {
      statement.seed = std::stoull(line.substr(0, tab));
      statement.text = line.substr(tab + 1);
    }
    if (!statement.text.empty()) statements.push_back(std::move(statement));
  }
  return statements;
}

// Only statements with such a word can key a list whose entries are all lower case; a statement
// written in capitalised words keys nothing whatever the data.
bool holdsLowerCaseWord(std::string_view text) {
  constexpr std::size_t kShortestWord = 3;
  std::size_t run = 0;
  bool lowerOnly = true;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && isLetter(text[i])) {
      ++run;
      lowerOnly = lowerOnly && text[i] >= 'a' && text[i] <= 'z';
      continue;
    }
    if (run >= kShortestWord && lowerOnly) return true;
    run = 0;
    lowerOnly = true;
  }
  return false;
}

std::vector<std::string_view> wordsOfEntry(std::string_view entry) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= entry.size(); ++i) {
    if (i == entry.size() || !isLetter(entry[i])) {
      if (i > start) words.push_back(entry.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

// Two words share a stem when their first five letters are the same, or when they are the same
// word shorter than five; words of fewer than three letters and the small words of phrasal verbs
// are left aside, since "set up" beside "up front" reads as no repeat.
bool shareStem(std::string_view a, std::string_view b) {
  constexpr std::size_t kShortestWord = 3;
  constexpr std::size_t kStemLength = 5;
  static const std::set<std::string_view> kSmallWords = {
      "and", "the", "for", "out", "off", "with", "into", "onto", "from", "away", "down", "over"};
  if (a.size() < kShortestWord || b.size() < kShortestWord) return false;
  if (kSmallWords.contains(a) || kSmallWords.contains(b)) return false;
  if (a.size() >= kStemLength && b.size() >= kStemLength) {
    return a.substr(0, kStemLength) == b.substr(0, kStemLength);
  }
  return a == b;
}

// The first pair of words of different slots (verb, adjective, noun) that share a stem.
std::optional<std::string> repeatedStem(const std::array<std::string_view, 3>& slots) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    for (std::size_t j = i + 1; j < slots.size(); ++j) {
      for (const std::string_view a : wordsOfEntry(slots[i])) {
        for (const std::string_view b : wordsOfEntry(slots[j])) {
          if (shareStem(a, b)) return std::string(a) + "/" + std::string(b);
        }
      }
    }
  }
  return std::nullopt;
}

struct Phrase {
  std::string_view verb;
  std::string_view adjective;
  std::string_view noun;

  std::string text() const {
    return std::string(verb) + " " + std::string(adjective) + " " + std::string(noun);
  }
};

// The phrase buildPhrase gives for the statement's seed, in its slots: the draws taken in
// buildPhrase's order (noun, verb, adjective). Nothing when the slots do not join to what
// buildPhrase gives, since every figure on them would then be about some other phrase.
std::optional<Phrase> phraseOf(WordStore& store, vanto::SeededRandom& random,
                               const Statement& statement) {
  random.seed(statement.seed);
  Phrase phrase;
  phrase.noun = store.chooseWord(WordList::Nouns, statement.text);
  phrase.verb = store.chooseWord(WordList::Verbs, statement.text);
  phrase.adjective = store.chooseWord(WordList::Adjectives, statement.text);
  random.seed(statement.seed);
  if (store.buildPhrase(statement.text) != phrase.text()) return std::nullopt;
  return phrase;
}

std::optional<std::vector<Phrase>> phrasesOf(WordStore& store, vanto::SeededRandom& random,
                                             const std::vector<Statement>& statements) {
  std::vector<Phrase> phrases;
  for (const Statement& statement : statements) {
    const std::optional<Phrase> phrase = phraseOf(store, random, statement);
    if (!phrase) {
      std::cerr << "the phrase for \"" << statement.text
                << "\" is not the verb, adjective and noun chosen in turn\n";
      return std::nullopt;
    }
    phrases.push_back(*phrase);
  }
  return phrases;
}

struct ListFigures {
  std::size_t keyed = 0;
  std::size_t keyedWithWord = 0;  // of the statements that hold a lower-case word
  std::size_t ownWord = 0;
  std::vector<std::string_view> missed;  // statements with a lower-case word that key nothing
  std::map<std::string, int> hidden;     // "entry in word" -> statements
  std::vector<std::string> neverFound;
};

ListFigures measure(WordStore& store, WordList list, const std::vector<Statement>& statements) {
  ListFigures figures;
  const std::span<const std::string_view> words = vanto::wordsOf(list);
  for (const Statement& each : statements) {
    const std::string& statement = each.text;
    const std::optional<int> found = store.scan(list, statement);
    if (!found) {
      if (holdsLowerCaseWord(statement)) figures.missed.push_back(statement);
      continue;
    }
    ++figures.keyed;
    if (holdsLowerCaseWord(statement)) ++figures.keyedWithWord;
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

void printByCount(const std::map<std::string, int>& counts) {
  std::vector<std::pair<int, std::string>> byCount;
  for (const auto& [text, count] : counts) byCount.emplace_back(-count, text);
  std::sort(byCount.begin(), byCount.end());
  for (const auto& [count, text] : byCount) std::printf("  %3d  %s\n", -count, text.c_str());
}

int writePhrases(const std::vector<Statement>& statements) {
  vanto::SeededRandom random;
  WordStore store(random);
  const std::optional<std::vector<Phrase>> phrases = phrasesOf(store, random, statements);
  if (!phrases) return 1;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    std::printf("%s\t%s\n", statements[i].text.c_str(), (*phrases)[i].text().c_str());
  }
  return 0;
}

int printFigures(const std::string& path, const std::vector<Statement>& statements, int samples) {
  vanto::SeededRandom random;
  WordStore store(random);
  const std::optional<std::vector<Phrase>> phrases = phrasesOf(store, random, statements);
  if (!phrases) return 1;
  const auto withWord = static_cast<std::size_t>(
      std::count_if(statements.begin(), statements.end(),
                    [](const Statement& statement) { return holdsLowerCaseWord(statement.text); }));

  std::printf("%zu statements from %s, %zu with a lower-case word of three letters or more\n\n",
              statements.size(), path.c_str(), withWord);
  std::printf("%-10s %8s %12s %10s %12s\n", "list", "keyed", "keyed/word", "own word",
              "never found");
  std::map<std::string_view, ListFigures> figuresOf;
  ListFigures all;
  for (const ListName& list : kLists) {
    ListFigures& figures = figuresOf[list.name] = measure(store, list.list, statements);
    std::printf("%-10s %7.1f%% %11.1f%% %9.1f%% %12zu\n", std::string(list.name).c_str(),
                percent(figures.keyed, statements.size()), percent(figures.keyedWithWord, withWord),
                percent(figures.ownWord, figures.keyed), figures.neverFound.size());
    all.keyed += figures.keyed;
    all.keyedWithWord += figures.keyedWithWord;
    all.ownWord += figures.ownWord;
  }
  // Keyed is out of one scan per list and statement here; own word out of the words keyed.
  std::printf("%-10s %7.1f%% %11.1f%% %9.1f%%\n", "all",
              percent(all.keyed, std::size(kLists) * statements.size()),
              percent(all.keyedWithWord, std::size(kLists) * withWord),
              percent(all.ownWord, all.keyed));

  std::map<std::string, int> repeats;  // "stem/stem" -> phrases
  std::size_t repeating = 0;
  for (const Phrase& phrase : *phrases) {
    if (const auto repeat = repeatedStem({phrase.verb, phrase.adjective, phrase.noun})) {
      ++repeating;
      ++repeats[*repeat + " (" + phrase.text() + ")"];
    }
  }
  std::printf("\nphrases that repeat a stem: %.1f%% (%zu of %zu)\n",
              percent(repeating, phrases->size()), repeating, phrases->size());
  printByCount(repeats);

  for (const ListName& list : kLists) {
    const ListFigures& figures = figuresOf[list.name];
    if (!figures.missed.empty()) {
      std::printf("\n%s list keyed by none of its words (%zu statements, the first %zu):\n",
                  std::string(list.name).c_str(), figures.missed.size(),
                  std::min(figures.missed.size(), kListedMisses));
      for (std::size_t i = 0; i < figures.missed.size() && i < kListedMisses; ++i) {
        std::printf("  %s\n", std::string(figures.missed[i]).c_str());
      }
    }
    if (!figures.hidden.empty()) {
      std::printf("\n%s entries found inside another word (statements):\n",
                  std::string(list.name).c_str());
      printByCount(figures.hidden);
    }
    if (!figures.neverFound.empty()) {
      std::printf("\n%s entries that can never be found (hidden by):\n",
                  std::string(list.name).c_str());
      for (const std::string& entry : figures.neverFound) std::printf("  %s\n", entry.c_str());
    }
  }

  // Evenly spread over the file, so the same statements come up whatever the word data.
  std::printf("\nRestatements (each seeded by its number):\n");
  const std::size_t count = std::min(statements.size(), static_cast<std::size_t>(samples));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = i * statements.size() / count;
    std::printf("  %s\n      how to %s\n", statements[at].text.c_str(),
                (*phrases)[at].text().c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const bool phrases = !args.empty() && args.front() == kPhrasesOption;
  if (phrases ? args.size() != 2 : args.size() > 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string path = phrases
                               ? std::string(args[1])
                               : (args.empty() ? VANTO_PROBLEM_STATEMENTS : std::string(args[0]));
  const std::optional<std::vector<Statement>> statements = readStatements(path);
  if (!statements || statements->empty()) {
    std::cerr << path << ": no statements to read\n";
    return 1;
  }
  if (phrases) return writePhrases(*statements);
  return printFigures(path, *statements,
                      args.size() > 1 ? std::atoi(std::string(args[1]).c_str()) : kDefaultSamples);
}
