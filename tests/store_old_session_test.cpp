#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "record_bytes.h"
#include "store/old_history.h"
#include "store/old_records.h"
#include "store/old_session_files.h"
#include "store/old_session_import.h"
#include "store/session_store.h"
#include "store/working_folders.h"
#include "temp_dir.h"
#include "text/failure.h"

namespace vanto {
namespace {

using namespace test_support;

namespace fs = std::filesystem;

class OldSessionTest : public ::testing::Test {
 protected:
  std::vector<std::string> runNames() {
    std::vector<std::string> names;
    for (const HistoryRun& run : historyRuns(dir.path() / "history")) names.push_back(run.name);
    return names;
  }

  TempDir dir;
};

TEST_F(OldSessionTest, RunsOfOneSecondSortInOrder) {
  // An earlier second sorts first whatever its suffix, a copy of the same second comes before
  // the whole run, and suffixes count as numbers.
  for (std::string name : {"run-20261222-153012-10", "run-20261222-153012", "20261222-153012",
                           "run-20261222-153012-2", "20261222-153011-5", "run-20261222-153012-9"}) {
    fs::create_directories(dir.path() / "history" / name);
  }
  EXPECT_EQ(runNames(),
            (std::vector<std::string>{"20261222-153011-5", "20261222-153012", "run-20261222-153012",
                                      "run-20261222-153012-2", "run-20261222-153012-9",
                                      "run-20261222-153012-10"}));
}

TEST_F(OldSessionTest, EachRunsRecordsLoadOnceWhateverLayoutWroteThem) {
  struct Run {
    std::string folder;  // empty for the files in use
    std::vector<std::string> ideas;
  };
  struct Case {
    const char* name;
    std::vector<Run> written;
    std::vector<std::vector<std::string>> loaded;  // the ideas of each run loaded
  };
  const Case cases[] = {
      {"copies of an earlier menu, each over the one before",
       {{"20261201-100000", {"a", "b", "c"}},
        {"20261201-110000", {"d", "b", "c"}},
        {"20261201-120000", {"d", "b", "c"}},  // a run quit at once
        {"", {"e", "f", "c", "g"}}},
       {{"a", "b", "c"}, {"d"}, {"e", "f", "c", "g"}}},
      {"the files in use repeating the latest copy",
       {{"20261201-100000", {"a"}}, {"", {"a"}}},
       {{"a"}}},
      {"whole runs may repeat a text",
       {{"run-20261201-100000", {"a", "b"}}, {"run-20261201-110000", {"a", "b"}}, {"", {"a"}}},
       {{"a", "b"}, {"a", "b"}, {"a"}}},
      {"the first run moved, written over the last copy",
       {{"20261201-100000", {"a", "b", "c"}},
        {"run-20261201-110000", {"d", "b", "c"}},
        {"", {"x", "b"}}},
       {{"a", "b", "c"}, {"d"}, {"x", "b"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir session;
    for (const Run& run : c.written) {
      writeFile(session.path() / (run.folder.empty() ? "" : "history/" + run.folder) / "i",
                records(run.ideas));
    }
    std::vector<std::vector<std::string>> loaded;
    for (const RecordRun& run : loadRecordRuns(session.path())) loaded.push_back(run.ideas);
    EXPECT_EQ(loaded, c.loaded);
  }
}

TEST_F(OldSessionTest, OddFilesAreRefusedNamingThemAndNothingOutsideIsRead) {
  const fs::path outside = dir.path() / "outside";
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string concerns;
  };
  const Case cases[] = {
      {"link to a file outside", [&] { fs::create_symlink(outside, "i"); }, "i"},
      {"hard link to a file outside", [&] { fs::create_hard_link(outside, "y"); }, "y"},
      {"FIFO", [] { ::mkfifo("c", 0600); }, "c"},
      {"folder", [] { fs::create_directory("y"); }, "y"},
      {"history a link", [&] { fs::create_directory_symlink(fs::current_path(), "history"); },
       "history"},
      {"larger than the menu reads",
       [] {
         writeFile("history/run-20261201-100000/i", "");
         fs::resize_file("history/run-20261201-100000/i", kSessionFileLimit + 1);
       },
       "history/run-20261201-100000/i"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir session;
    writeFile(outside, records({"secret"}));
    c.make();
    try {
      loadRecordRuns(".");
      ADD_FAILURE() << "not refused";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), ErrorCode::PathFileAccessError);
      EXPECT_EQ(fs::path(failure.concerns()).lexically_normal(), fs::path(c.concerns));
    }
    EXPECT_EQ(readFile(outside), records({"secret"}));
    fs::remove(outside);
  }
}

TEST(RecordsWrittenOverTest, CountsTheRecordsUpToTheLastThatDiffersFromTheCopy) {
  struct Case {
    std::vector<std::string> now;
    std::vector<std::string> copy;
    std::size_t own;
  };
  const Case cases[] = {
      {{"a", "b"}, {}, 2},
      {{"d", "b", "c"}, {"a", "b", "c"}, 1},
      {{"a", "b", "c"}, {"a", "b", "c"}, 0},
      {{"a", "b", "c", "d"}, {"a", "b", "c"}, 4},  // longer: the run wrote all of them
      {{"a", "x", "c"}, {"a", "b", "c"}, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(recordsWrittenOver(records(c.now), records(c.copy)), c.own);
  }
  // A short tail is no record of either.
  EXPECT_EQ(recordsWrittenOver(records({"a"}) + "xy", records({"a"}) + "zz"), 0u);
}

// A link in history/ leads out of the session: it is no run.
TEST_F(OldSessionTest, ALinkIsNoRun) {
  fs::create_directories(dir.path() / "elsewhere/run");
  dir.write("elsewhere/run/i", records({"not of this session"}));
  fs::create_directory(dir.path() / "history");
  fs::create_directory_symlink(dir.path() / "elsewhere/run",
                               dir.path() / "history/20261222-000000");
  EXPECT_TRUE(runNames().empty());
}

// Every file of the old layout, taken in once as problem 1 and compared by its counts; the
// files stay where they are.
TEST_F(OldSessionTest, AnOldSessionIsTakenInWholeAsOneProblem) {
  const std::string def = "\"cut costs, fast\"\r\n";
  dir.write("def", def);
  dir.write("definitions.txt",
            "2026-12-01 09:00:00\tcut costs\n2026-12-01 11:00:00\tcut costs, fast\n");
  dir.write("statements.txt",
            "2026-12-01 08:59:00.000001\ttyped\tmoney goes\n"
            "2026-12-01 08:59:00.000001\tkept\thow to save coins\n");
  writeFile(dir.path() / "history/20261201-100000/i", records({"a", "caf\xc3\xa9", "c"}));
  writeFile(dir.path() / "history/run-20261201-110000/i", records({"d", "caf\xc3\xa8", "c"}));
  writeFile(dir.path() / "history/run-20261201-110000/y", records({"  one two", "", "  a"}));
  writeFile(dir.path() / "history/run-20261201-110000/c", records({"s1", "s2", "s3", "s4", "s5"}));
  dir.write("i", records({"latest"}));
  dir.write("marks.txt", "PE\ta\nP\tcaf\xc3\xa9\nE\tnot listed\n");
  ASSERT_TRUE(holdsOldSession(dir.path()));

  const std::string before = dir.read("marks.txt");
  {
    SessionStore store(dir.path() / kStoreFile, true);
    int problem = importOldSession(store, dir.path(), "2026-12-22 15:30:12");
    EXPECT_EQ(problem, 1);
    EXPECT_EQ(store.currentProblem(), 1);
    ProblemCounts counts = store.counts(problem);
    // a café c d cafè latest are ideas (the two cafés apart); "one two" a choice, "a" an idea.
    EXPECT_EQ(counts.ideas, 6);
    EXPECT_EQ(counts.choices, 1);
    EXPECT_EQ(counts.shortlisted, 1);
    EXPECT_EQ(store.definitions(problem),
              (std::vector<StoredDefinition>{{"2026-12-01 09:00:00", "cut costs"},
                                             {"2026-12-01 11:00:00", "cut costs, fast"}}));
    std::vector<StoredRun> runs = store.runs(problem);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].statements, std::vector<std::string>{"money goes"});
    EXPECT_EQ(runs[0].kept, std::vector<std::string>{"how to save coins"});
    EXPECT_EQ(runs[1].ideas, (std::vector<std::string>{"a", "caf\xc3\xa9", "c"}));
    EXPECT_EQ(runs[2].ideas, (std::vector<std::string>{"d", "caf\xc3\xa8"}));
    EXPECT_EQ(runs[2].choices, (std::vector<std::string>{"  one two", "", "  a"}));
    EXPECT_EQ(runs[2].suggestions.size(), 5u);
    EXPECT_EQ(runs[3].ideas, std::vector<std::string>{"latest"});
    EXPECT_EQ(store.flagsOf(problem, "caf\xc3\xa9"), (MarkFlags{true, false}));
    EXPECT_EQ(store.flagsOf(problem, "caf\xc3\xa8"), MarkFlags{});
  }
  EXPECT_EQ(readFile(dir.path() / workingFolder(1) / "def"), def);
  EXPECT_EQ(dir.read("def"), def);
  EXPECT_EQ(dir.read("marks.txt"), before);
  EXPECT_EQ(dir.read("i"), records({"latest"}));
  EXPECT_EQ(fs::status(dir.path() / kStoreFile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace vanto
