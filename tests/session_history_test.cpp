#include "session_history.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menu_session_fixture.h"
#include "scripted_terminal.h"
#include "session_files.h"
#include "session_records.h"
#include "temp_dir.h"

namespace vanto {
namespace {

using namespace test_support;

namespace fs = std::filesystem;

class SessionHistoryTest : public ::testing::Test {
 protected:
  std::optional<fs::path> move() { return moveRecordsToHistory(screen, now); }
  std::vector<std::string> folder(const fs::path& path) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> runNames() {
    std::vector<std::string> names;
    for (const HistoryRun& run : historyRuns(screen)) names.push_back(run.name);
    return names;
  }

  TempDir dir;
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "menu"};
  std::chrono::system_clock::time_point now = localTime(2026, 12, 22, 15, 30, 12);
};

TEST_F(SessionHistoryTest, MovesTheFilesThatHoldAnythingSoIdeagenStartsOnEmptyOnes) {
  const std::string ideas = records({"one", "two"}) + "short tail";
  dir.write("i", ideas);
  dir.write("c", records({"suggestion\x01"}));
  dir.write("y", "");
  auto moved = move();
  ASSERT_TRUE(moved);
  EXPECT_EQ(*moved, fs::path("history/run-20261222-153012"));
  EXPECT_EQ(folder(*moved), (std::vector<std::string>{"c", "i"}));
  EXPECT_EQ(readFile(*moved / "i"), ideas);
  EXPECT_EQ(readFile(*moved / "c"), records({"suggestion\x01"}));
  EXPECT_FALSE(fs::exists(dir.path() / "i"));
  EXPECT_FALSE(fs::exists(dir.path() / "c"));
  EXPECT_EQ(dir.read("y"), "") << "an empty file may stay: ideagen starts on it as on none";
}

TEST_F(SessionHistoryTest, ARunThatStoredNothingLeavesNoEntry) {
  EXPECT_FALSE(move());
  dir.write("y", "");
  EXPECT_FALSE(move());
  EXPECT_FALSE(fs::exists(dir.path() / "history"));
}

TEST_F(SessionHistoryTest, RunsOfOneSecondGetSuffixesAndSortInOrder) {
  for (int run = 1; run <= 11; ++run) {
    dir.write("i", records({"idea of run " + std::to_string(run)}));
    ASSERT_TRUE(move());
  }
  // Copies an earlier menu made: an earlier second sorts first whatever its suffix, and a copy
  // of the same second comes before the whole run.
  fs::create_directory(dir.path() / "history/20261222-153011-5");
  fs::create_directory(dir.path() / "history/20261222-153012");
  std::vector<std::string> runs = runNames();
  ASSERT_EQ(runs.size(), 13u);
  EXPECT_EQ(runs[0], "20261222-153011-5");
  EXPECT_EQ(runs[1], "20261222-153012");
  EXPECT_EQ(runs[2], "run-20261222-153012");
  EXPECT_EQ(runs[3], "run-20261222-153012-2");
  EXPECT_EQ(runs[11], "run-20261222-153012-10");
  EXPECT_EQ(runs[12], "run-20261222-153012-11");
  EXPECT_EQ(readFile(dir.path() / "history" / runs[12] / "i"), records({"idea of run 11"}));
}

TEST_F(SessionHistoryTest, EachRunsRecordsLoadOnceWhateverLayoutWroteThem) {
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
    ScriptedTerminal t;
    TextScreen s{t, "menu"};
    for (const Run& run : c.written) {
      writeFile(session.path() / (run.folder.empty() ? "" : "history/" + run.folder) / "i",
                records(run.ideas));
    }
    std::vector<std::vector<std::string>> loaded;
    for (const RecordRun& run : loadRecordRuns(s)) loaded.push_back(run.ideas);
    EXPECT_EQ(loaded, c.loaded);
  }
}

TEST_F(SessionHistoryTest, OddFilesAreRefusedAndNothingOutsideIsRead) {
  const fs::path outside = dir.path() / "outside";
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string error;
    std::string message;  // on row 12, when the menu says more
  };
  const Case cases[] = {
      {"link to a file outside", [&] { fs::create_symlink(outside, "i"); },
       "Path/File access error", ""},
      {"FIFO", [] { ::mkfifo("c", 0600); }, "Path/File access error", ""},
      {"folder", [] { fs::create_directory("y"); }, "Path/File access error", ""},
      {"history a link", [&] { fs::create_directory_symlink(dir.path(), "history"); },
       "Path/File access error", ""},
      {"larger than the menu reads",
       [] {
         writeFile("history/run-20261201-100000/i", "");
         fs::resize_file("history/run-20261201-100000/i", kSessionFileLimit + 1);
       },
       "Path/File access error",
       " The file history/run-20261201-100000/i holds 16777217 bytes, more than the 16777216 the "
       "menu reads."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir session;
    writeFile(outside, records({"secret"}));
    c.make();
    ScriptedTerminal t;
    TextScreen s{t, "menu"};
    t.typeAfterPause("k");
    EXPECT_EQ(outcomeOf([&] { loadRecordRuns(s); }), "exited 1");
    EXPECT_EQ(test_support::fatalErrorShown(t), c.error);
    if (!c.message.empty()) {
      EXPECT_EQ(t.row(12) + t.row(13).substr(0, t.row(13).find_last_not_of(' ') + 1), c.message);
    }
    EXPECT_EQ(readFile(outside), records({"secret"}));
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

TEST_F(SessionHistoryTest, AFolderThatCannotBeMadeIsTheFatalStop) {
  dir.write("i", records({"one"}));
  dir.write("history", "a file, not a folder");
  terminal.typeAfterPause("k");
  EXPECT_EQ(outcomeOf([&] { move(); }), "exited 1");
  EXPECT_EQ(test_support::fatalErrorShown(terminal), "Path not found");
  EXPECT_EQ(dir.read("i"), records({"one"}));
}

// Links lead out of the session: one in history/ is no run, and a record file that is one is
// never read (nor copied), but refused.
TEST_F(SessionHistoryTest, ALinkIsNeitherARunNorARecordFile) {
  fs::create_directories(dir.path() / "elsewhere/run");
  dir.write("elsewhere/run/i", records({"not of this session"}));
  fs::create_directory(dir.path() / "history");
  fs::create_directory_symlink(dir.path() / "elsewhere/run",
                               dir.path() / "history/20261222-000000");
  EXPECT_TRUE(historyRuns(screen).empty());

  fs::create_symlink("elsewhere/run/i", dir.path() / "i");
  terminal.typeAfterPause("k");
  EXPECT_TRUE(test_support::outcomeOf([&] { move(); }).starts_with("exited"));
  EXPECT_EQ(test_support::fatalErrorShown(terminal), "Path/File access error");
  EXPECT_EQ(folder(dir.path() / "history"), (std::vector<std::string>{"20261222-000000"}));
}

}  // namespace
}  // namespace vanto
