#include "problem_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scripted_terminal.h"
#include "temp_dir.h"

namespace vanto {
namespace {

using testing::ProgramExited;
using testing::ScriptedTerminal;
using testing::TempDir;

namespace fs = std::filesystem;

// Runs an operation that must end in the fatal stop, on a screen of its own, and gives the
// error text of the message it showed.
std::string fatalMessageOf(const std::function<void(TextScreen&)>& operation) {
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "restate"};
  terminal.typeAfterPause("k");
  try {
    operation(screen);
    ADD_FAILURE() << "no fatal stop";
  } catch (const ProgramExited& exited) {
    EXPECT_EQ(exited.status, 0);
  }
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string text = terminal.row(r);
    if (auto end = text.find(" in line "); end != std::string::npos) return text.substr(0, end);
  }
  return "(no fatal message)";
}

class ProblemFileTest : public ::testing::Test {
 protected:
  // Files other than `def` left in the folder: a failed or finished write must leave none.
  std::vector<std::string> strayFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      if (entry.path().filename() != "def") names.push_back(entry.path().filename());
    }
    return names;
  }

  TempDir dir;
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "restate"};
};

TEST_F(ProblemFileTest, WritesTheDefinitionQuotedUnescapedWithCrLf) {
  struct Case {
    std::string definition;
    std::string bytes;
  };
  const Case cases[] = {
      {"", std::string("\x22\x22\x0D\x0A")},
      {"abc", std::string("\x22\x61\x62\x63\x22\x0D\x0A")},
      {"cut costs, fast", "\"cut costs, fast\"\r\n"},
      {"say \"no\" nicely", "\"say \"no\" nicely\"\r\n"},
      {"  padded  ", "\"  padded  \"\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.definition);
    writeProblemFile(screen, c.definition);
    EXPECT_EQ(dir.read("def"), c.bytes);
  }
  EXPECT_TRUE(strayFiles().empty());
}

TEST_F(ProblemFileTest, ASecondWriteReplacesTheWholeOldFile) {
  dir.write("def", "\"a much longer definition from an earlier run\"\r\nand a second line\r\n");
  writeProblemFile(screen, "short");
  EXPECT_EQ(dir.read("def"), "\"short\"\r\n");
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "def"));
}

TEST_F(ProblemFileTest, AFolderNamedDefCannotBeReplaced) {
  fs::create_directory(dir.path() / "def");
  EXPECT_EQ(fatalMessageOf([](TextScreen& s) { writeProblemFile(s, "x"); }),
            "Path/File access error");
  EXPECT_TRUE(fs::is_directory(dir.path() / "def"));
  EXPECT_TRUE(strayFiles().empty());
}

TEST_F(ProblemFileTest, AFolderThatIsGoneIsPathNotFound) {
  fs::create_directory(dir.path() / "gone");
  fs::current_path(dir.path() / "gone");
  fs::remove(dir.path() / "gone");
  std::string message = fatalMessageOf([](TextScreen& s) { writeProblemFile(s, "x"); });
  fs::current_path(dir.path());
  EXPECT_EQ(message, "Path not found");
}

TEST_F(ProblemFileTest, AReadOnlyFolderIsAnAccessError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  dir.write("def", "\"old\"\r\n");
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(fatalMessageOf([](TextScreen& s) { writeProblemFile(s, "new"); }),
            "Path/File access error");
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(dir.read("def"), "\"old\"\r\n");
}

// A file size limit makes the write stop part way, as a full disk would, for root as well.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previousHandler_;
};

TEST_F(ProblemFileTest, AShortWriteIsDiskFullAndKeepsTheOldFile) {
  dir.write("def", "\"the old definition\"\r\n");
  std::string message;
  {
    FileSizeLimit limit(4);
    message =
        fatalMessageOf([](TextScreen& s) { writeProblemFile(s, "a definition too long to fit"); });
  }
  EXPECT_EQ(message, "Disk full");
  EXPECT_EQ(dir.read("def"), "\"the old definition\"\r\n");
  EXPECT_TRUE(strayFiles().empty()) << strayFiles().front();
}

TEST_F(ProblemFileTest, ReadsTheFirstItem) {
  struct Case {
    std::string bytes;
    std::string item;
  };
  const Case cases[] = {
      {"\"abc\"\r\n", "abc"},
      {"\"cut costs, fast\"\r\n", "cut costs, fast"},  // commas inside quotes belong to the item
      {"\"say \"no\" nicely\"\r\n", "say "},           // an inner quote ends it
      {"\"\"\r\n", ""},                                // empty quotes: an empty item
      {"\r\n", ""},                                    // an empty first line: an empty item
      {"   \r\nnext line", ""},
      {"   \"quoted\"  ", "quoted"},  // leading blanks skipped
      {"plain, more\r\n", "plain"},
      {"first line\r\nsecond line\r\n", "first line"},
      {"only a line feed\nnext", "only a line feed"},
      {"\"never closed\r\n\"next\"", "never closed"},
      {"no line end", "no line end"},
      {std::string("bin\0ary\x01\xff\r\n", 11), std::string("bin\0ary\x01\xff", 9)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    dir.write("def", c.bytes);
    EXPECT_EQ(readProblemFile(screen), c.item);
  }
}

TEST_F(ProblemFileTest, ReadsBackWhatWasWritten) {
  writeProblemFile(screen, "reduce waste, save money");
  EXPECT_EQ(readProblemFile(screen), "reduce waste, save money");
}

TEST_F(ProblemFileTest, AHugeFileIsReadOnlyUpToTheCap) {
  dir.write("def", std::string(4 * 1024 * 1024, 'x'));
  std::string item = readProblemFile(screen);
  EXPECT_GT(item.size(), 255u) << "a typed line must never be cut";
  EXPECT_LE(item.size(), 64u * 1024u);
  EXPECT_EQ(item.find_first_not_of('x'), std::string::npos);
}

TEST_F(ProblemFileTest, ReadFailuresAreTheirFatalStops) {
  enum class Def { Missing, File, Folder };
  struct Case {
    const char* name;
    Def def;
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"missing", Def::Missing, "", "File not found"},
      {"empty", Def::File, "", "Input past end of file"},
      {"blanks only", Def::File, "      ", "Input past end of file"},
      {"a folder", Def::Folder, "", "Path/File access error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir fresh;
    if (c.def == Def::File) fresh.write("def", c.bytes);
    if (c.def == Def::Folder) fs::create_directory(fresh.path() / "def");
    EXPECT_EQ(fatalMessageOf([](TextScreen& s) { readProblemFile(s); }), c.message);
  }
}

}  // namespace
}  // namespace vanto
