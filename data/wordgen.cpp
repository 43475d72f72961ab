// Build step: checks the three word lists against their fixed layout and writes them out as C++
// source, so that a wrong list stops the build with its file and line named.
//
//   wordgen ADJECTIVES.txt VERBS.txt NOUNS.txt OUT.cpp OUT.h
//
// Every fault found is printed as "file:line: message"; nothing is written unless all three lists
// are sound. The programs check nothing at run time, so this is the only guard the data has.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "words/word_layout.h"

namespace {

using vanto::kEndMarker;
using vanto::kWordsPerRow;
using vanto::SubListRows;
using ListLayout = vanto::WordListRows;
constexpr const auto& kLists = vanto::kWordListRows;

// The comparison in readList is byte for byte over the line without its LF, so the sample for a
// list's last row has to include the end marker.
struct SampleRow {
  std::size_t list;  // index into kLists
  int row;
  std::string_view line;  // the whole line as it stands in the file
};

// Rows whose content the programs' behaviour is known by; a list edited around them must keep
// them where they are.
constexpr std::array kSampleRows{
    SampleRow{0, 1, "docile,simple,nice,energetic,complicated"},
    SampleRow{0, 4, "heavy handed,tough,hard,soft,comfortable"},
    SampleRow{0, 39, "large,huge,great,small,tiny"},
    SampleRow{1, 1, "catch,discover,identify,lose,waste"},
    SampleRow{1, 30, "end,finish,complete,start,initiate"},
    SampleRow{2, 1, "icing on the cake,rich harvest,where the rainbow ends,poor do,dead end"},
    SampleRow{2, 63, "partner,helper,friend,opponent,enemy"},
    SampleRow{2, 540, "medley,dwelling,collection,mess,mixed selection,*"},
};

// Collects messages in the order they are found instead of stopping at the first. main judges
// success by empty() alone, so a check that rejects a list must also report here; otherwise an
// empty list would be written out.
class Diagnostics {
 public:
  void report(std::string_view path, int line, std::string_view message) {
    std::ostringstream text;
    text << path << ':' << line << ": " << message;
    messages_.push_back(text.str());
  }
  // For faults that belong to the file as a whole, such as one that cannot be opened, where there
  // is no line to name.
  void report(std::string_view path, std::string_view message) {
    std::ostringstream text;
    text << path << ": " << message;
    messages_.push_back(text.str());
  }
  bool empty() const { return messages_.empty(); }
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
};

// For messages only: bytes outside printable ASCII become \x and two hex digits, so a tab shows as
// \x09. Quotes and backslashes are left as they are.
std::string quoted(std::string_view text) {
  std::string result = "\"";
  for (char c : text) {
    // char may be signed; without the cast a byte such as 0xe9 could be negative and give a
    // negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) {
      constexpr std::string_view kHex = "0123456789abcdef";
      result += "\\x";
      result += kHex[byte >> 4];
      result += kHex[byte & 0xf];
    } else {
      result += c;
    }
  }
  return result + '"';
}

// Gives one field more than there are commas and keeps empty ones, so "a,,b" yields "a", "" and
// "b", and an empty line one empty field. The fields are views into line and last only as long as
// its text.
std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

// What is wrong with a word's form, if anything.
std::optional<std::string> formFault(std::string_view word, const ListLayout& list) {
  // Must come first, since front() and back() below need at least one character. The returned
  // texts are written to follow the quoted word in checkRow's message.
  if (word.empty()) return "is empty";
  if (word.front() == ' ') return "begins with a blank";
  if (word.back() == ' ') return "ends with a blank";
  if (word.find("  ") != std::string_view::npos) return "holds two blanks in a row";
  for (char c : word) {
    if (c == '"') return "holds a double quote";
    if (c >= 'A' && c <= 'Z') return "holds a capital letter";
    // This character set also matters to sourceText, which puts words between quotes without
    // escaping them: a backslash or a line break let through here would spoil the generated
    // literal.
    if (!(c >= 'a' && c <= 'z') && c != ' ' && c != '-') {
      return "holds the character " + quoted(std::string_view(&c, 1)) +
             " (only lower-case letters, blanks and hyphens)";
    }
  }
  // Blanks and hyphens pass the loop above, so a word such as "-" gets this far and is stopped
  // here.
  if (std::none_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return "holds no letter";
  }
  if (word.size() > list.maxWordLength) {
    return "has " + std::to_string(word.size()) + " characters; a " + std::string(list.name) +
           " has at most " + std::to_string(list.maxWordLength);
  }
  return std::nullopt;
}

// Spells out the layout for messages, as in "the adjective list has 234 rows (Adjectives1 rows
// 1-117, Adjectives2 rows 118-234)".
std::string rowCountRule(const ListLayout& list) {
  std::string rule =
      "the " + std::string(list.name) + " list has " + std::to_string(list.rows) + " rows (";
  for (const SubListRows& sub : list.subLists) {
    // Comparing addresses finds the first element, which works only because the loop takes sub by
    // reference.
    if (&sub != list.subLists.data()) rule += ", ";
    rule += std::string(sub.name) + " rows " + std::to_string(sub.firstRow) + "-" +
            std::to_string(sub.lastRow);
  }
  return rule + ")";
}

// Checks one row's words; returns them when every one is sound.
std::optional<std::vector<std::string_view>> checkRow(std::string_view line, bool endsList,
                                                      const ListLayout& list, std::string_view path,
                                                      int lineNumber, Diagnostics& diagnostics) {
  std::vector<std::string_view> words = splitFields(line);
  // The marker was split off as a sixth field; dropping it leaves the last row to be counted like
  // any other.
  if (endsList) words.pop_back();
  if (words.size() != kWordsPerRow) {
    diagnostics.report(path, lineNumber,
                       "row holds " + std::to_string(words.size()) + " words; a row holds " +
                           std::to_string(kWordsPerRow) + ", separated by commas");
    return std::nullopt;
  }
  bool sound = true;
  // Goes on after a bad word so that each faulty word of the row gets its own message.
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (const auto fault = formFault(words[i], list)) {
      diagnostics.report(path, lineNumber,
                         "word " + std::to_string(i + 1) + " " + quoted(words[i]) + " " + *fault);
      sound = false;
    }
  }
  if (!sound) return std::nullopt;
  return words;
}

std::optional<std::string> readFile(const std::string& path, Diagnostics& diagnostics) {
  // Binary mode keeps carriage returns on platforms that would translate them, so that readList
  // can report them.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    diagnostics.report(path, std::string("cannot open: ") + std::strerror(errno));
    return std::nullopt;
  }
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The scan takes the first word in list order that stands anywhere in the typed text, inside
// longer words too, so a word that holds a word of an earlier row can never be the one found: the
// earlier word always wins. A word of the same row may hold another, since the pick lands in that
// row either way.
bool checkScanOrder(const std::vector<std::string>& words, std::string_view path,
                    Diagnostics& diagnostics) {
  // The keys are views into words, which must not change while the map is in use.
  std::unordered_map<std::string_view, std::size_t> earlierWords;  // word -> its first index
  bool sound = true;
  for (std::size_t rowStart = 0; rowStart < words.size(); rowStart += kWordsPerRow) {
    const int row = static_cast<int>(rowStart / kWordsPerRow) + 1;
    const std::size_t rowEnd = std::min(words.size(), rowStart + kWordsPerRow);
    for (std::size_t i = rowStart; i < rowEnd; ++i) {
      const std::string_view word = words[i];
      std::optional<std::size_t> winner;
      // Tries every substring, the whole word included, and keeps the match with the lowest index,
      // the one the scan would meet first. With "art" in row 2, "party" in row 5 is reported
      // because its substring "art" is in the map.
      for (std::size_t start = 0; start < word.size(); ++start) {
        for (std::size_t length = 1; start + length <= word.size(); ++length) {
          const auto found = earlierWords.find(word.substr(start, length));
          if (found != earlierWords.end() && (!winner || found->second < *winner)) {
            winner = found->second;
          }
        }
      }
      if (!winner) continue;
      const std::string_view earlier = words[*winner];
      // Indexes count from 0 and rows from 1: index 12 gives 12 / 5 + 1, row 3.
      const std::string winnerRow = std::to_string(*winner / kWordsPerRow + 1);
      diagnostics.report(path, row,
                         "word " + std::to_string(i - rowStart + 1) + " " + quoted(word) +
                             (earlier == word ? " repeats " : " holds ") + quoted(earlier) +
                             " of row " + winnerRow +
                             ", which the scan always finds first, so this word can never be "
                             "found; move it before row " +
                             winnerRow + " or drop it");
      sound = false;
    }
    // Added only after the whole row has been checked, which is what lets words of one row hold or
    // repeat each other. For a repeat, emplace keeps the first index.
    for (std::size_t i = rowStart; i < rowEnd; ++i) earlierWords.emplace(words[i], i);
  }
  return sound;
}

// The words of one list in file order, or nothing when the list has a fault.
std::optional<std::vector<std::string>> readList(const std::string& path, std::size_t listIndex,
                                                 Diagnostics& diagnostics) {
  const ListLayout& list = kLists[listIndex];
  const std::optional<std::string> content = readFile(path, diagnostics);
  if (!content) return std::nullopt;
  if (content->empty()) {
    diagnostics.report(path, 1, "file is empty; " + rowCountRule(list));
    return std::nullopt;
  }

  std::string_view rest = *content;
  // Removes one LF at most, so a further empty line at the end is still seen and reported. The
  // test for an empty file above makes back() valid.
  if (rest.back() == '\n') rest.remove_suffix(1);  // the last line may or may not end in LF
  std::vector<std::string_view> lines;
  for (std::size_t lf; (lf = rest.find('\n')) != std::string_view::npos;) {
    lines.push_back(rest.substr(0, lf));
    rest.remove_prefix(lf + 1);
  }
  lines.push_back(rest);

  std::vector<std::string> words;
  bool sound = true;
  bool ended = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const int row = static_cast<int>(i) + 1;
    if (ended) {
      diagnostics.report(
          path, row,
          "text after the end marker; the list ends at row " + std::to_string(list.rows));
      sound = false;
      break;
    }
    if (row > list.rows) {
      diagnostics.report(path, row, "a row too many; " + rowCountRule(list));
      sound = false;
      break;
    }
    if (line.empty()) {
      diagnostics.report(path, row, "blank line");
      sound = false;
      continue;
    }
    // Tested before the end marker, because a line ending in "*" and a carriage return would not
    // match it and would draw a misleading message.
    if (line.find('\r') != std::string_view::npos) {
      diagnostics.report(path, row, "carriage return in the line; the lists use LF line ends");
      sound = false;
      continue;
    }
    const bool endsList = line.ends_with(std::string(",") + std::string(kEndMarker));
    // Set before the early-marker test below, so that breaking off there does not also bring the
    // "file ends" message after the loop.
    ended = endsList;
    if (endsList && row < list.rows) {
      diagnostics.report(
          path, row, "end marker \",*\" at row " + std::to_string(row) + "; " + rowCountRule(list));
      sound = false;
      break;
    }
    // Does not skip the row: its words are still checked, so their faults come out in the same
    // run.
    if (!endsList && row == list.rows) {
      diagnostics.report(path, row,
                         "row " + std::to_string(row) +
                             " is the last row of the list and must end with the end marker "
                             "\",*\"");
      sound = false;
    }
    for (const SampleRow& sample : kSampleRows) {
      if (sample.list == listIndex && sample.row == row && sample.line != line) {
        diagnostics.report(path, row,
                           "row " + std::to_string(row) + " must be " + quoted(sample.line) +
                               ", found " + quoted(line));
        sound = false;
      }
    }
    const auto rowWords = checkRow(line, endsList, list, path, row, diagnostics);
    if (!rowWords) {
      sound = false;
      continue;
    }
    // Copies the views into strings, since content, which they point into, is gone when this
    // function returns.
    words.insert(words.end(), rowWords->begin(), rowWords->end());
  }
  if (!ended && lines.size() < static_cast<std::size_t>(list.rows)) {
    diagnostics.report(path, static_cast<int>(lines.size()),
                       "file ends after " + std::to_string(lines.size()) +
                           " rows without the end marker \",*\"; " + rowCountRule(list));
    sound = false;
  }
  // The scan order is checked only on a sound list, because checkScanOrder works out row numbers
  // from word positions and a skipped row would shift all those after it.
  if (!sound || !checkScanOrder(words, path, diagnostics)) return std::nullopt;
  return words;
}

bool writeFile(const std::filesystem::path& path, const std::string& content) {
  // Written beside and renamed, so that a failed run never leaves half a source for the build.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    // Flushing brings write errors out before the rename. A failed open shows here too, as the
    // stream is then already in a failed state.
    if (!out.flush()) {
      std::cerr << temporary.string() << ": cannot write: " << std::strerror(errno) << '\n';
      return false;
    }
  }
  std::error_code error;
  // Runs after the block above has closed the stream. The temporary file is in the same folder as
  // the target, so the rename stays within one file system.
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::cerr << path.string() << ": cannot write: " << error.message() << '\n';
    return false;
  }
  return true;
}

// Indexed together with the lists, so the order must match kLists.
constexpr std::string_view kListConstants[] = {"kAdjectiveWords", "kVerbWords", "kNounWords"};

std::string headerText(const std::array<std::vector<std::string>, 3>& lists) {
  std::ostringstream out;
  out << "// Generated by wordgen from the word lists; edit the lists, not this file.\n"
         "// The compiled-in word store: every item in store order, each list closed by its end\n"
         "// marker \"*\".\n"
         "#pragma once\n\n"
         "#include <array>\n#include <cstddef>\n#include <string_view>\n\n"
         "namespace vanto::word_data {\n\n";
  std::size_t items = 0;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    out << "inline constexpr std::size_t " << kListConstants[i] << " = " << lists[i].size()
        << ";\n";
    // The extra one is the list's end marker. Full lists give 1170 + 1340 + 2700 words and 3
    // markers, 5213 items, the same number sourceText has to write.
    items += lists[i].size() + 1;
  }
  out << "\n// Words of each sub-list, the sub-lists in list and row order.\n"
         "inline constexpr std::size_t kSubListWords[] = {";
  bool first = true;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    for (const SubListRows& sub : kLists[i].subLists) {
      // Turns rows into a half-open range of word indexes: Verbs2, rows 91 to 180, runs from 450
      // to 900 and so counts 450 words. The limits here and below keep the unsigned subtraction
      // from wrapping if a list is short.
      const auto begin = static_cast<std::size_t>((sub.firstRow - 1) * kWordsPerRow);
      const auto end =
          std::min(lists[i].size(), static_cast<std::size_t>(sub.lastRow * kWordsPerRow));
      out << (first ? "" : ", ") << (end > begin ? end - begin : 0);
      first = false;
    }
  }
  out << "};\n\n"
         "inline constexpr std::size_t kItemCount = "
      << items
      << ";\n\n"
         "extern const std::array<std::string_view, kItemCount> kItems;\n\n"
         "}  // namespace vanto::word_data\n";
  return out.str();
}

std::string sourceText(const std::array<std::vector<std::string>, 3>& lists,
                       const std::array<std::string, 3>& paths, const std::string& headerName) {
  std::ostringstream out;
  // The generated source includes the header because its extern declaration gives kItems external
  // linkage; a const array defined without it would be visible in that source alone.
  out << "// Generated by wordgen from the word lists; edit the lists, not this file.\n"
         "#include \""
      << headerName
      << "\"\n\n"
         "namespace vanto::word_data {\n\n"
         "const std::array<std::string_view, kItemCount> kItems{\n";
  for (std::size_t i = 0; i < lists.size(); ++i) {
    out << "    // " << paths[i] << '\n';
    for (std::size_t w = 0; w < lists[i].size(); ++w) {
      out << (w % kWordsPerRow == 0 ? "    " : " ") << '"' << lists[i][w] << "\",";
      if (w % kWordsPerRow == kWordsPerRow - 1) out << '\n';
    }
    // Follows each list's words, so the verbs start at item 1171, after 1170 adjectives and their
    // marker.
    out << "    \"" << kEndMarker << "\",\n";
  }
  out << "};\n\n}  // namespace vanto::word_data\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: wordgen ADJECTIVES.txt VERBS.txt NOUNS.txt OUT.cpp OUT.h\n";
    return 2;
  }
  const std::array<std::string, 3> paths{argv[1], argv[2], argv[3]};
  const std::filesystem::path sourcePath = argv[4];
  const std::filesystem::path headerPath = argv[5];

  Diagnostics diagnostics;
  std::array<std::vector<std::string>, 3> lists;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // A failed list stays empty and the loop goes on to the next; the messages it left stop the
    // run below.
    if (auto words = readList(paths[i], i, diagnostics)) lists[i] = std::move(*words);
  }
  if (!diagnostics.empty()) {
    for (const std::string& message : diagnostics.messages()) std::cerr << message << '\n';
    return 1;
  }

  if (!writeFile(headerPath, headerText(lists))) return 1;
  // Only the header's file name goes into the #include, so the build must be able to find the
  // header by that name from the source.
  if (!writeFile(sourcePath, sourceText(lists, paths, headerPath.filename().string()))) return 1;
  return 0;
}
