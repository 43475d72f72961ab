// Runs the build's word list checker on small broken lists and reads what it reports.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell_command.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using vanto::test_support::CommandResult;
using vanto::test_support::readFile;
using vanto::test_support::runShellCommand;
using vanto::test_support::writeFile;

// The expected form of one word list. The key of fixedRows is the row number counted from 1, the
// way the checker's messages count, while the vectors built from it are indexed from 0.
struct ListShape {
  std::string file;
  int rows;
  std::map<int, std::string> fixedRows;
};

// Rows given here word for word; the broken cases below show the checker insisting on the exact
// text of adjective row 39, verb row 30 and noun row 540. Noun row 540 is also the last of its
// list, so it has to carry the end marker ",*" itself.
const std::array<ListShape, 3> kShapes{{
    {"adjectives",
     234,
     {{1, "docile,simple,nice,energetic,complicated"},
      {4, "heavy handed,tough,hard,soft,comfortable"},
      {39, "large,huge,great,small,tiny"}}},
    {"verbs",
     268,
     {{1, "catch,discover,identify,lose,waste"}, {30, "end,finish,complete,start,initiate"}}},
    {"nouns",
     540,
     {{1, "icing on the cake,rich harvest,where the rainbow ends,poor do,dead end"},
      {63, "partner,helper,friend,opponent,enemy"},
      {540, "medley,dwelling,collection,mess,mixed selection,*"}}},
}};

// A word from a number, distinct for every number below 23 cubed. Each letter follows a "q" and no
// fixed row holds a "q", so no generated word holds another word of the list (the scan order
// rule); "j" and "z" are left out for the one-letter words.
std::string letters(int number) {
  // The 23 letters act as digits, lowest first. 1000 gives 1000 % 23 = 11 "m", then 43 % 23 = 20
  // "w", then 1 "b", so the word is "qmqwqb". All words are six characters long, so one can hold
  // another only by being equal to it.
  constexpr std::string_view kLetters = "abcdefghiklmnoprstuvwxy";
  std::string word;
  for (int i = 0; i < 3; ++i, number /= static_cast<int>(kLetters.size())) {
    word += 'q';
    word += kLetters[static_cast<std::size_t>(number) % kLetters.size()];
  }
  return word;
}

// Swaps the word at index, counted from 0, and leaves the rest of the row alone, an end marker
// included. The row must have that word: a failed find gives npos, and adding 1 wraps it back to
// the start of the line. For the last word end is npos, and replace then stops at the end of the
// string.
std::string replaceWord(std::string line, std::size_t index, const std::string& word) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) start = line.find(',', start) + 1;
  const std::size_t end = line.find(',', start);
  return line.replace(start, end - start, word);
}

// Sound lists as lines, with the longest words allowed and a phrase with blanks and a hyphen.
std::map<std::string, std::vector<std::string>> soundLists() {
  std::map<std::string, std::vector<std::string>> lists;
  // Shared by the three lists, so no generated word comes twice in any of them. The 1034 rows that
  // are not fixed use 1000 to 6169, well below the 12167 different words letters() can make.
  int counter = 1000;
  for (const ListShape& shape : kShapes) {
    std::vector<std::string>& lines = lists[shape.file];
    for (int row = 1; row <= shape.rows; ++row) {
      if (const auto fixed = shape.fixedRows.find(row); fixed != shape.fixedRows.end()) {
        lines.push_back(fixed->second);
        continue;
      }
      std::string line;
      for (int i = 0; i < 5; ++i) {
        if (i > 0) line += ',';
        line += letters(counter++);
      }
      // A fixed last row never gets here because of the continue above, so the nouns do not end up
      // with a second marker.
      if (row == shape.rows) line += ",*";
      lines.push_back(line);
    }
    // The limits are 16 characters for adjectives and verbs and 23 for nouns; the broken cases go
    // one over, with 17 and 24. This row 10 replaces a generated one, and from here on no later
    // row may contain a "z" or a "j".
    const std::string longest(shape.file == "nouns" ? 23 : 16, 'w');
    lines[9] = longest + ",well-to-do,out of reach,z,j";
    // Words may hold words of their own row and of later rows: the scan still reaches each.
    lines[10] = "supermarket,later,late,lately,early";
    // "market" stands in row 12, after "supermarket" in row 11. The other way round the list would
    // be refused.
    lines[11] = replaceWord(lines[11], 0, "market");
  }
  return lists;
}

class WordgenTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() / "data");
    fs::create_directories(dir_.path() / "out");
  }

  void write(const std::string& file, const std::string& content) {
    writeFile(dir_.path() / "data" / (file + ".txt"), content);
  }
  void writeLines(const std::map<std::string, std::vector<std::string>>& lists) {
    for (const auto& [file, lines] : lists) {
      std::string content;
      // Every line is ended, the last one too. An empty vector thus gives an empty file, and a
      // list erased from the map gives no file at all.
      for (const std::string& line : lines) content += line + "\n";
      write(file, content);
    }
  }

  // Changing into the directory first keeps the paths on the command line relative, and the places
  // the tests look for, such as "data/nouns.txt:123:", depend on that. VANTO_WORDGEN must be a
  // string literal, since it is joined to its neighbours at compile time.
  CommandResult runWordgen() const {
    return runShellCommand("cd '" + dir_.path().string() +
                           "' && '" VANTO_WORDGEN
                           "' data/adjectives.txt data/verbs.txt data/nouns.txt "
                           "out/word_data.cpp out/word_data.h");
  }

  // One of the two files is enough, so a run that fails halfway through its output is noticed as
  // well.
  bool wroteOutput() const {
    return fs::exists(dir_.path() / "out" / "word_data.cpp") ||
           fs::exists(dir_.path() / "out" / "word_data.h");
  }

  vanto::test_support::TempDir dir_;
};

TEST_F(WordgenTest, SoundListsBecomeSource) {
  writeLines(soundLists());
  const CommandResult result = runWordgen();
  // Stops the test here on failure, since the header read next would be missing or meaningless.
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string text = readFile(dir_.path() / "out" / "word_data.h");
  // 234 + 268 + 540 rows make 1042, times five words is 5210, and the three end markers bring it
  // to 5213. The sub-list counts below leave the markers out: 585 + 585 is 1170, or 234 rows of
  // five.
  EXPECT_NE(text.find("kItemCount = 5213;"), std::string::npos) << text;
  EXPECT_NE(text.find("kSubListWords[] = {585, 585, 450, 450, 440, 900, 900, 900};"),
            std::string::npos)
      << text;
  EXPECT_TRUE(fs::exists(dir_.path() / "out" / "word_data.cpp"));
}

using Lines = std::vector<std::string>;

struct BrokenCase {
  std::string name;
  std::string file;
  // Changes the sound lines of the list named by file, in place, before they are written to disk.
  std::function<void(Lines&)> breakIt;
  std::string where;    // "data/nouns.txt:123:"
  std::string message;  // a part of what must be said there
};

// The lines of the output that name this place.
std::string reportAt(const std::string& output, const std::string& where) {
  std::string report;
  for (std::size_t start = 0; start < output.size();) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    // The blank after the place keeps "data/verbs.txt:" from matching "data/verbs.txt:12: ...", so
    // a message about a whole file can be told from one about a line.
    if (line.starts_with(where + " ")) report += line + "\n";
    start = end + 1;
  }
  return report;
}

TEST_F(WordgenTest, BrokenListsStopTheBuildNamingFileAndLine) {
  auto setWord = [](std::size_t row, std::size_t index, std::string word) {
    // Captures by copy, because the parameters are gone by the time the case runs. The row counts
    // from 1 and the index from 0, so index 1 is what the messages call "word 2".
    return [=](Lines& lines) { lines[row - 1] = replaceWord(lines[row - 1], index, word); };
  };
  const BrokenCase cases[] = {
      {"four words", "nouns", [](Lines& l) { l[122] = "a,b,c,d"; },
       "data/nouns.txt:123:", "row holds 4 words"},
      {"six words", "verbs", [](Lines& l) { l[9] += ",extra"; },
       "data/verbs.txt:10:", "row holds 6 words"},
      {"capital", "adjectives", setWord(7, 2, "Bold"), "data/adjectives.txt:7:", "capital letter"},
      {"quote", "nouns", setWord(8, 0, "say \"cheese\""), "data/nouns.txt:8:", "double quote"},
      {"leading blank", "verbs", setWord(5, 4, " go"), "data/verbs.txt:5:", "begins with a blank"},
      {"trailing blank", "verbs", setWord(6, 0, "go "), "data/verbs.txt:6:", "ends with a blank"},
      {"two blanks", "adjectives", setWord(5, 0, "heavy  handed"),
       "data/adjectives.txt:5:", "two blanks"},
      {"empty word", "nouns", setWord(3, 1, ""), "data/nouns.txt:3:", "word 2 \"\" is empty"},
      {"digit", "adjectives", setWord(20, 3, "b4d"),
       "data/adjectives.txt:20:", "holds the character \"4\""},
      {"marker as a word", "verbs", setWord(40, 2, "*"),
       "data/verbs.txt:40:", "holds the character \"*\""},
      {"no letter", "nouns", setWord(41, 2, "-"), "data/nouns.txt:41:", "holds no letter"},
      {"long adjective", "adjectives", setWord(11, 1, std::string(17, 'a')),
       "data/adjectives.txt:11:", "has 17 characters; a adjective has at most 16"},
      {"long verb", "verbs", setWord(12, 1, std::string(17, 'a')),
       "data/verbs.txt:12:", "has 17 characters"},
      {"long noun", "nouns", setWord(13, 4, std::string(24, 'a')),
       "data/nouns.txt:13:", "has 24 characters; a noun has at most 23"},
      {"blank line", "nouns", [](Lines& l) { l.insert(l.begin() + 49, std::string()); },
       "data/nouns.txt:50:", "blank line"},
      {"CR LF", "verbs", [](Lines& l) { l[2] += "\r"; }, "data/verbs.txt:3:", "carriage return"},
      {"marker too early", "adjectives",
       [](Lines& l) {
         // Row 200 becomes the last and gets a marker, 34 rows before the list should end.
         l.resize(200);
         l.back() += ",*";
       },
       "data/adjectives.txt:200:", "end marker \",*\" at row 200; the adjective list has 234 rows"},
      {"marker missing", "adjectives", [](Lines& l) { l.back().resize(l.back().size() - 2); },
       "data/adjectives.txt:234:", "must end with the end marker"},
      {"marker a row late", "verbs",
       [](Lines& l) {
         // Takes ",*" off row 268 so that the marker comes only with the extra row 269.
         l.back().resize(l.back().size() - 2);
         l.push_back("go,went,gone,stay,stayed,*");
       },
       "data/verbs.txt:269:", "a row too many; the verb list has 268 rows (Verbs1 rows 1-90"},
      {"list cut short", "adjectives", [](Lines& l) { l.resize(100); },
       "data/adjectives.txt:100:", "file ends after 100 rows without the end marker"},
      {"text after the marker", "adjectives",
       [](Lines& l) { l.push_back("one,two,three,four,five"); },
       "data/adjectives.txt:235:", "text after the end marker"},
      {"sample row", "adjectives", setWord(39, 4, "little"),
       "data/adjectives.txt:39:", "row 39 must be \"large,huge,great,small,tiny\""},
      {"sample row moved", "verbs", [](Lines& l) { std::swap(l[29], l[30]); },
       "data/verbs.txt:30:", "row 30 must be"},
      {"last sample row", "nouns", setWord(540, 4, "mixed bag"),
       "data/nouns.txt:540:", "row 540 must be"},
      {"empty file", "nouns", [](Lines& l) { l.clear(); }, "data/nouns.txt:1:", "file is empty"},
      // Words the scan can never find, because a word of an earlier row stands inside them.
      {"inside a longer word", "verbs", setWord(40, 1, "spend"),
       "data/verbs.txt:40:", "word 2 \"spend\" holds \"end\" of row 30, which the scan"},
      {"a repeat", "nouns", setWord(100, 4, "friend"),
       "data/nouns.txt:100:", "word 5 \"friend\" repeats \"friend\" of row 63"},
      {"a phrase after its first word", "verbs",
       [](Lines& l) {
         // Rows 50 and 60. A phrase that merely starts with an earlier word is refused like a word
         // that contains one.
         l[49] = replaceWord(l[49], 0, "carry");
         l[59] = replaceWord(l[59], 2, "carry on");
       },
       "data/verbs.txt:60:", "word 3 \"carry on\" holds \"carry\" of row 50"},
      {"the earliest hiding row named", "adjectives", setWord(200, 0, "late and hard"),
       "data/adjectives.txt:200:", "holds \"hard\" of row 4"},
      {"a one-letter word", "nouns", setWord(30, 3, "zoo"),
       "data/nouns.txt:30:", "holds \"z\" of row 10"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so one case's damage does not reach the next.
    auto lists = soundLists();
    c.breakIt(lists[c.file]);
    writeLines(lists);
    const CommandResult result = runWordgen();
    EXPECT_EQ(result.status, 1);
    // The message has to stand on a line naming the right place; further reports elsewhere do not
    // fail the case.
    EXPECT_NE(reportAt(result.output, c.where).find(c.message), std::string::npos) << result.output;
    EXPECT_FALSE(wroteOutput());
  }
}

TEST_F(WordgenTest, ReportsTheFaultsOfEveryFileAndAMissingFile) {
  auto lists = soundLists();
  lists["adjectives"][4] = replaceWord(lists["adjectives"][4], 0, "Big");
  lists["nouns"][5] = replaceWord(lists["nouns"][5], 0, "x1");
  // With verbs.txt never written, the faults in the files named before and after it on the command
  // line must still be reported in the same run.
  lists.erase("verbs");
  writeLines(lists);
  const CommandResult result = runWordgen();
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(reportAt(result.output, "data/adjectives.txt:5:").find("capital"), std::string::npos)
      << result.output;
  EXPECT_NE(reportAt(result.output, "data/verbs.txt:").find("cannot open"), std::string::npos)
      << result.output;
  EXPECT_NE(reportAt(result.output, "data/nouns.txt:6:").find("character"), std::string::npos)
      << result.output;
  EXPECT_FALSE(wroteOutput());
}

}  // namespace
