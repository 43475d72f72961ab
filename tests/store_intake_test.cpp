#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/program_log.h"
#include "record_bytes.h"
#include "store/run_intake.h"
#include "store/session_store.h"
#include "temp_dir.h"
#include "text/failure.h"

namespace vanto {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

constexpr std::string_view kRunTime = "2026-12-22 15:30:12.000001";

class RunIntakeTest : public ::testing::Test {
 protected:
  // A run of each program in the folder: restate's two lines, and ideagen's log line with its
  // records, 3 + 2 + 5 of them.
  void leaveARun() const {
    writeFile(folder / "y", records({"  one two", "", "  three"}));
    writeFile(folder / "i", records({"an idea", "caf\xc3\xa9"}));
    writeFile(folder / "c", records({"s1", "s2", "s3", "s4", "s5"}));
    writeFile(folder / "log.txt",
              std::string("2026-12-22 15:00:00.000001\trestate\tstatement\troof leaks\n") +
                  "2026-12-22 15:00:00.000001\trestate\tkept\thow to mend the roof\n" +
                  std::string(kRunTime) + "\tideagen\tchoice\t  one two\n");
  }
  static constexpr std::int64_t kRecordsOfTheRun = 3 + 2 + 5 + 3;

  std::int64_t storedItems() {
    SessionStore store(storePath(), true);
    return static_cast<std::int64_t>(store.items(0, true).size());
  }
  std::int64_t filesLeft() const {
    std::int64_t left = 0;
    for (std::string name : {"y", "i", "c", "log.txt"}) left += fs::exists(folder / name) ? 1 : 0;
    return left;
  }
  fs::path storePath() const { return dir.path() / "store.sqlite"; }
  bool takeIn(const IntakeProbe& probe = {}) {
    SessionStore store(storePath(), true);
    if (store.currentProblem() == 0) store.makeProblem("2026-12-22 15:00:00");
    return takeInRun(store, 1, folder, "2026-12-22 15:30:00.000000", probe);
  }

  TempDir dir;
  fs::path folder = dir.path() / "problem-1";
};

TEST_F(RunIntakeTest, ARunGoesInWholeInItsOrderAndItsFilesGo) {
  leaveARun();
  EXPECT_TRUE(takeIn());
  EXPECT_EQ(filesLeft(), 0);
  SessionStore store(storePath(), true);
  std::vector<StoredRun> runs = store.runs(1);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].program, "restate");
  EXPECT_EQ(runs[0].statements, std::vector<std::string>{"roof leaks"});
  EXPECT_EQ(runs[0].kept, std::vector<std::string>{"how to mend the roof"});
  EXPECT_EQ(runs[1].program, "ideagen");
  EXPECT_EQ(runs[1].started, kRunTime) << "the records belong to the run the log names";
  EXPECT_EQ(runs[1].choices, (std::vector<std::string>{"  one two", "", "  three"}));
  EXPECT_EQ(runs[1].ideas, (std::vector<std::string>{"an idea", "caf\xc3\xa9"}));
  EXPECT_EQ(runs[1].suggestions.size(), 5u);
  ProblemCounts counts = store.counts(1);
  EXPECT_EQ(counts.ideas, 2);
  EXPECT_EQ(counts.choices, 2);
  EXPECT_FALSE(takeIn()) << "nothing is left to take in";
}

TEST_F(RunIntakeTest, RecordsOfARunThatLoggedNothingAndACutShortTailAreKept) {
  writeFile(folder / "i", records({"whole"}) + "cut sh");
  EXPECT_TRUE(takeIn());
  SessionStore store(storePath(), true);
  std::vector<StoredRun> runs = store.runs(1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].ideas, (std::vector<std::string>{"whole", "cut sh"}));
  EXPECT_EQ(runs[0].started, "2026-12-22 15:30:00.000000");
}

// The take-in killed at each of its steps, in a child: the records are in the files or in the
// store, never both uncounted, never half; the next start takes in what is left, once.
TEST_F(RunIntakeTest, AKillAtAnyStepLosesNothingAndDoublesNothing) {
  struct KillPoint {
    IntakeStep step;
    int occurrence;  // of that step
    const char* name;
  };
  const KillPoint points[] = {
      {IntakeStep::FilesRead, 1, "files read"},
      {IntakeStep::TransactionOpen, 1, "transaction open"},
      {IntakeStep::RecordsAdded, 1, "records added, not committed"},
      {IntakeStep::Committed, 1, "committed, no file removed"},
      {IntakeStep::FileRemoved, 1, "one file removed"},
      {IntakeStep::FileRemoved, 3, "three files removed"},
      {IntakeStep::FileRemoved, 4, "every file removed"},
  };
  std::printf("%-30s %8s %8s %8s %8s\n", "killed after", "store", "files", "store'", "files'");
  for (const KillPoint& point : points) {
    SCOPED_TRACE(point.name);
    fs::remove_all(folder);
    fs::remove(storePath());
    fs::remove(dir.path() / "store.sqlite-wal");
    fs::remove(dir.path() / "store.sqlite-shm");
    leaveARun();
    ASSERT_EQ(storedItems(), 0);
    std::fflush(stdout);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int seen = 0;
      try {
        takeIn([&](IntakeStep step) {
          if (step == point.step && ++seen == point.occurrence) ::raise(SIGKILL);
        });
      } catch (...) {
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::int64_t stored = storedItems();
    std::int64_t files = filesLeft();
    EXPECT_TRUE(stored == 0 || stored == kRecordsOfTheRun) << "a run is never split";
    EXPECT_TRUE(stored == kRecordsOfTheRun || files == 4) << "nothing is lost";
    takeIn();
    std::int64_t storedAfter = storedItems();
    std::printf("%-30s %8lld %8lld %8lld %8lld\n", point.name, static_cast<long long>(stored),
                static_cast<long long>(files), static_cast<long long>(storedAfter),
                static_cast<long long>(filesLeft()));
    EXPECT_EQ(storedAfter, kRecordsOfTheRun) << "taken in once";
    EXPECT_EQ(filesLeft(), 0);
  }
}

TEST_F(RunIntakeTest, FilesThatAreNoneOfTheRunsAreRefusedNamingThem) {
  writeFile(dir.path() / "outside", records({"secret"}));
  fs::create_directories(folder);
  fs::create_symlink(dir.path() / "outside", folder / "i");
  try {
    takeIn();
    ADD_FAILURE() << "a link was taken in";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.concerns(), (folder / "i").string());
  }
  EXPECT_EQ(readFile(dir.path() / "outside"), records({"secret"}));
  EXPECT_TRUE(fs::is_symlink(folder / "i"));
}

}  // namespace
}  // namespace vanto
