#include "files/problem_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "resource_limit.h"
#include "scripted_terminal.h"
#include "temp_dir.h"
#include "text/failure.h"
#include "unprivileged_user.h"

namespace vanto {
namespace {

using namespace test_support;

namespace fs = std::filesystem;

// How an operation ended, as outcomeOf tells it.
constexpr std::string_view kSaved = "returned";
constexpr std::string_view kAccessError = "failed Path/File access error";

fs::perms permissionsOf(const fs::path& path) {
  return fs::symlink_status(path).permissions();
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
};

TEST_F(ProblemFileTest, WritesTheDefinitionQuotedWithCrLf) {
  struct Case {
    std::string definition;
    std::string bytes;
  };
  const Case cases[] = {
      {"", std::string("\x22\x22\x0D\x0A")},
      {"abc", std::string("\x22\x61\x62\x63\x22\x0D\x0A")},
      {"cut costs, fast", "\"cut costs, fast\"\r\n"},
      // A double quote inside would end the item there: it becomes a single quote.
      {"say \"no\" nicely", "\"say 'no' nicely\"\r\n"},
      {"sell 12\" pizzas to \"foodies\" fast", "\"sell 12' pizzas to 'foodies' fast\"\r\n"},
      {"\"", "\"'\"\r\n"},
      {"  padded  ", "\"  padded  \"\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.definition);
    writeProblemFile(c.definition);
    EXPECT_EQ(dir.read("def"), c.bytes);
  }
  EXPECT_TRUE(strayFiles().empty());
}

TEST_F(ProblemFileTest, ASecondWriteReplacesTheWholeOldFile) {
  dir.write("def", "\"a much longer definition from an earlier run\"\r\nand a second line\r\n");
  writeProblemFile("short");
  EXPECT_EQ(dir.read("def"), "\"short\"\r\n");
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "def"));
}

TEST_F(ProblemFileTest, AFolderNamedDefCannotBeReplaced) {
  fs::create_directory(dir.path() / "def");
  EXPECT_EQ(outcomeOf([] { writeProblemFile("x"); }), kAccessError);
  EXPECT_TRUE(fs::is_directory(dir.path() / "def"));
  EXPECT_TRUE(strayFiles().empty());
}

TEST_F(ProblemFileTest, AFolderThatIsGoneIsPathNotFound) {
  fs::create_directory(dir.path() / "gone");
  fs::current_path(dir.path() / "gone");
  fs::remove(dir.path() / "gone");
  std::string message = outcomeOf([] { writeProblemFile("x"); });
  fs::current_path(dir.path());
  EXPECT_EQ(message, "failed Path not found");
}

// A save goes through where writing `def` would be allowed, and is refused where it would not,
// as the user whom the permissions bind; the old file stays whole whenever it is refused.
TEST_F(ProblemFileTest, SavesDefWhereWritingItIsAllowedAndOnlyThere) {
  constexpr std::string_view kOld = "\"old\"\r\n";
  constexpr std::string_view kNew = "\"new\"\r\n";
  constexpr auto kReadOnlyFolder = static_cast<fs::perms>(0555);
  mode_t mask = ::umask(0);
  ::umask(mask);
  const auto usualMode = static_cast<fs::perms>(0666 & ~mask);
  struct Case {
    const char* name;
    bool folderWritable;
    std::optional<fs::perms> defMode;  // nothing: no def
    bool defIsTheUsers;                // false: root's, when root runs the tests
    std::string_view outcome;
    std::string_view defAfter;
    std::optional<fs::perms> modeAfter;
  };
  const Case cases[] = {
      {"no def", true, std::nullopt, true, kSaved, kNew, usualMode},
      {"a private def keeps its mode", true, static_cast<fs::perms>(0600), true, kSaved, kNew,
       static_cast<fs::perms>(0600)},
      {"a shared def keeps its mode", true, static_cast<fs::perms>(0664), true, kSaved, kNew,
       static_cast<fs::perms>(0664)},
      {"a read-only def", true, static_cast<fs::perms>(0444), true, kAccessError, kOld,
       static_cast<fs::perms>(0444)},
      {"another user's def", true, static_cast<fs::perms>(0644), false, kAccessError, kOld,
       static_cast<fs::perms>(0644)},
      {"a read-only folder, a writable def: written in place", false, static_cast<fs::perms>(0600),
       true, kSaved, kNew, static_cast<fs::perms>(0600)},
      {"a read-only folder and def", false, static_cast<fs::perms>(0444), true, kAccessError, kOld,
       static_cast<fs::perms>(0444)},
      {"a read-only folder, no def", false, std::nullopt, true, kAccessError, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.defIsTheUsers && ::geteuid() != 0) continue;  // only root can make another's file
    TempDir fresh;
    ASSERT_TRUE(giveToBoundUser(fresh.path()));
    if (c.defMode) {
      fresh.write("def", kOld);
      if (c.defIsTheUsers) {
        ASSERT_TRUE(giveToBoundUser(fresh.path() / "def"));
      }
      fs::permissions(fresh.path() / "def", *c.defMode);
    }
    if (!c.folderWritable) fs::permissions(fresh.path(), kReadOnlyFolder);

    std::optional<std::string> outcome =
        runBoundByPermissions([] { return outcomeOf([] { writeProblemFile("new"); }); });

    fs::permissions(fresh.path(), fs::perms::owner_all, fs::perm_options::add);
    ASSERT_TRUE(outcome) << "the part as an unprivileged user did not run";
    EXPECT_EQ(*outcome, c.outcome);
    EXPECT_EQ(fresh.read("def"), c.defAfter);
    if (c.modeAfter) {
      EXPECT_EQ(permissionsOf(fresh.path() / "def"), *c.modeAfter);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(fresh.path()), fs::directory_iterator()),
              c.defMode || c.outcome == kSaved ? 1 : 0)
        << "a temporary was left behind";
  }
}

// What stands at `def` when it is not a file of its own: a save puts a file of its own in the
// place of a link, symbolic or hard, never writing through it, and refuses anything else at once,
// while reading refuses all of them; the file a link points to is never touched.
TEST_F(ProblemFileTest, ADefThatIsNoFileOfItsOwnIsNeverReadNorWrittenThrough) {
  constexpr std::string_view kOutside = "\"outside the session\"\r\n";
  struct Case {
    const char* name;
    std::function<void(const fs::path& def)> make;
    std::string_view saveOutcome;
  };
  const Case cases[] = {
      {"a link to a file outside",
       [](const fs::path& def) { fs::create_symlink(def.parent_path() / "outside/file", def); },
       kSaved},
      {"a dangling link", [](const fs::path& def) { fs::create_symlink("outside/nothing", def); },
       kSaved},
      {"a link to a device", [](const fs::path& def) { fs::create_symlink("/dev/zero", def); },
       kSaved},
      {"a second name of a file outside",
       [](const fs::path& def) { fs::create_hard_link(def.parent_path() / "outside/file", def); },
       kSaved},
      {"a FIFO", [](const fs::path& def) { ASSERT_EQ(::mkfifo(def.c_str(), 0600), 0); },
       kAccessError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir fresh;
    fs::create_directory(fresh.path() / "outside");
    fresh.write("outside/file", kOutside);
    c.make(fresh.path() / "def");
    // A FIFO that blocked an open would hang the test here rather than fail it.
    EXPECT_EQ(outcomeOf([] { readProblemFile(); }), kAccessError);
    EXPECT_EQ(outcomeOf([] { writeProblemFile("new"); }), c.saveOutcome);
    EXPECT_EQ(fresh.read("outside/file"), kOutside);
    EXPECT_FALSE(fs::exists(fresh.path() / "outside/nothing"));
    if (c.saveOutcome == kSaved) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fresh.path() / "def")));
      EXPECT_EQ(fresh.read("def"), "\"new\"\r\n");
    } else {
      EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fresh.path() / "def")));
    }
  }
}

// A save killed outright leaves its temporary; the next save of the same file removes it, but
// never the temporary of a save still going on, nor anything else.
TEST_F(ProblemFileTest, ASaveRemovesTheTemporariesOfKilledSavesOfTheSameFile) {
  dir.write(".def.k1lled", "left by a save that was killed");
  dir.write(".def.gOing1", "of a save going on");
  dir.write(".def.longer1", "not a temporary's name");
  dir.write(".other.k1lled", "of another file");
  fs::create_symlink("/dev/null", dir.path() / ".def.l1nked");
  int goingOn = ::open((dir.path() / ".def.gOing1").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(goingOn, 0);
  ASSERT_EQ(::flock(goingOn, LOCK_EX), 0);

  writeProblemFile("new");
  ::close(goingOn);

  EXPECT_EQ(dir.read("def"), "\"new\"\r\n");
  std::vector<std::string> left = strayFiles();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".def.gOing1", ".def.l1nked", ".def.longer1",
                                            ".other.k1lled"}));
}

TEST_F(ProblemFileTest, AShortWriteIsDiskFullAndKeepsTheOldFile) {
  dir.write("def", "\"the old definition\"\r\n");
  std::string message;
  {
    test_support::ResourceLimit limit(RLIMIT_FSIZE, 4);
    message = outcomeOf([] { writeProblemFile("a definition too long to fit"); });
  }
  EXPECT_EQ(message, "failed Disk full");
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
    EXPECT_EQ(readProblemFile(), c.item);
  }
}

TEST_F(ProblemFileTest, ReadsBackWhatWasWrittenWithItsInnerQuotesAsSingleOnes) {
  struct Case {
    std::string definition;
    std::string readBack;
  };
  const Case cases[] = {
      {"reduce waste, save money", "reduce waste, save money"},
      {"sell 12\" pizzas to \"foodies\" fast", "sell 12' pizzas to 'foodies' fast"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.definition);
    writeProblemFile(c.definition);
    EXPECT_EQ(readProblemFile(), c.readBack);
  }
}

TEST_F(ProblemFileTest, AHugeFileIsReadOnlyUpToTheCap) {
  dir.write("def", std::string(4 * 1024 * 1024, 'x'));
  std::string item = readProblemFile();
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
      {"missing", Def::Missing, "", "failed File not found"},
      {"empty", Def::File, "", "failed Input past end of file"},
      {"blanks only", Def::File, "      ", "failed Input past end of file"},
      {"a folder", Def::Folder, "", "failed Path/File access error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir fresh;
    if (c.def == Def::File) fresh.write("def", c.bytes);
    if (c.def == Def::Folder) fs::create_directory(fresh.path() / "def");
    EXPECT_EQ(outcomeOf([] { readProblemFile(); }), c.message);
  }
}

// The menu names the file a failure concerns.
TEST_F(ProblemFileTest, AFailureConcernsDef) {
  try {
    readProblemFile();
    ADD_FAILURE() << "a missing def was read";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.concerns(), "def");
  }
}

}  // namespace
}  // namespace vanto
