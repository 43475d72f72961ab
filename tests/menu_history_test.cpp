#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menu_session_fixture.h"
#include "scripted_terminal.h"
#include "session_history.h"
#include "temp_dir.h"

namespace vanto {
namespace {

using testing::localTime;
using testing::readFile;
using testing::records;
using testing::ScriptedTerminal;
using testing::TempDir;

namespace fs = std::filesystem;

class SessionHistoryTest : public ::testing::Test {
 protected:
  std::optional<fs::path> save() { return saveRecordsToHistory(screen, now); }
  std::vector<std::string> folder(const fs::path& path) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir;
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "menu"};
  std::chrono::system_clock::time_point now = localTime(2026, 12, 22, 15, 30, 12);
};

TEST_F(SessionHistoryTest, CopiesTheFilesThatHoldAnythingByteForByte) {
  const std::string ideas = records({"one", "two"}) + "short tail";
  dir.write("i", ideas);
  dir.write("c", records({"suggestion\x01"}));
  dir.write("y", "");
  auto saved = save();
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, fs::path("history/20261222-153012"));
  EXPECT_EQ(folder(*saved), (std::vector<std::string>{"c", "i"}));
  EXPECT_EQ(readFile(*saved / "i"), ideas);
  EXPECT_EQ(readFile(*saved / "c"), records({"suggestion\x01"}));
  EXPECT_EQ(dir.read("i"), ideas) << "the files in use stay as they are";
}

TEST_F(SessionHistoryTest, CopiesNothingWhenThereIsNothingNew) {
  EXPECT_FALSE(save());
  EXPECT_FALSE(fs::exists(dir.path() / "history"));
  dir.write("y", "");
  EXPECT_FALSE(save());

  dir.write("i", records({"one"}));
  ASSERT_TRUE(save());
  now += std::chrono::hours(1);
  EXPECT_FALSE(save()) << "the same records as the latest copy";
  EXPECT_EQ(folder(dir.path() / "history"), (std::vector<std::string>{"20261222-153012"}));
}

TEST_F(SessionHistoryTest, CopiesOfOneSecondGetSuffixesAndSortInOrder) {
  for (int run = 1; run <= 11; ++run) {
    dir.write("i", records({"idea of run " + std::to_string(run)}));
    ASSERT_TRUE(save());
  }
  std::vector<std::string> runs = historyRuns(screen);
  ASSERT_EQ(runs.size(), 11u);
  EXPECT_EQ(runs[0], "20261222-153012");
  EXPECT_EQ(runs[1], "20261222-153012-2");
  EXPECT_EQ(runs[9], "20261222-153012-10");
  EXPECT_EQ(runs[10], "20261222-153012-11");
  EXPECT_EQ(readFile(dir.path() / "history" / runs[10] / "i"), records({"idea of run 11"}));

  // An earlier second sorts first, whatever its suffix.
  fs::create_directory(dir.path() / "history/20261222-153011-5");
  EXPECT_EQ(historyRuns(screen).front(), "20261222-153011-5");
}

TEST_F(SessionHistoryTest, AFolderThatCannotBeMadeIsTheFatalStop) {
  dir.write("i", records({"one"}));
  dir.write("history", "a file, not a folder");
  terminal.typeAfterPause("k");
  EXPECT_EQ(testing::outcomeOf([&] { save(); }), "exited 1");
  EXPECT_EQ(testing::fatalErrorShown(terminal), "Path not found");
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
  EXPECT_TRUE(testing::outcomeOf([&] { save(); }).starts_with("exited"));
  EXPECT_EQ(testing::fatalErrorShown(terminal), "Path/File access error");
  EXPECT_EQ(folder(dir.path() / "history"), (std::vector<std::string>{"20261222-000000"}));
}

}  // namespace
}  // namespace vanto
