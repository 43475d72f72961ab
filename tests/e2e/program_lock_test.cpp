// restate and ideagen started by hand where a menu, or another of them, has a run open: they are
// refused as a second menu is, and nothing of the run is written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "program_run.h"
#include "programs_under_test.h"
#include "record_bytes.h"

namespace {

using namespace vanto::e2e;
using vanto::test_support::readFile;
using vanto::test_support::records;
using vanto::test_support::writeFile;
namespace fs = std::filesystem;

// A problem's working folder inside the session folder, as the menu makes them, and the store
// that tells the session folder from any other.
constexpr std::string_view kWorkingFolder = "problem-1";
constexpr std::string_view kWorkingFolderBeside = "problem-2";
constexpr std::string_view kStoreFile = "store.sqlite";
constexpr std::string_view kElsewhere = "elsewhere";

// Every file of a run, its bytes included, to tell that nothing was written over.
std::string runState(const fs::path& folder) {
  std::string state;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    state += entry.path().string();
    if (entry.is_regular_file()) state += "\n" + readFile(entry.path());
    state += "\n";
  }
  return state;
}

void writeRun(const fs::path& folder) {
  fs::create_directories(folder);
  writeFile(folder / "def", kProblemDefinition);
  writeFile(folder / "y", records({"first choice", "second choice"}));
  writeFile(folder / "c", records({"first suggestion", "second suggestion"}));
  writeFile(folder / "i", records({"an idea"}));
}

class ProgramLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
    writeRun(run_.folder());
    writeRun(run_.folder() / kWorkingFolder);
    writeRun(run_.folder().parent_path() / kElsewhere);
    writeFile(run_.folder() / kStoreFile, "");
  }

  // Starts the program by hand in the folder, in a terminal of its own; a refused one has ended
  // with its status, and what it said on standard error is kept apart from the run.
  struct HandRun {
    std::unique_ptr<TmuxSession> pane;
    fs::path said;
  };
  HandRun startByHand(Program program, const fs::path& folder) {
    const fs::path binary = programsFolder() / nameOf(program);
    HandRun hand{nullptr, said_.path() / ("said-" + std::to_string(++handRuns_))};
    hand.pane = std::make_unique<TmuxSession>(TmuxSession::Options{
        {"/bin/sh", "-c", "exec \"$0\" 2>\"$1\"", binary.string(), hand.said.string()},
        folder,
        {},
        80,
        25});
    return hand;
  }
  // How a program started by hand that must be refused ended: its status, and what it said.
  std::pair<std::optional<int>, std::string> refusalOf(Program program, const fs::path& folder) {
    HandRun hand = startByHand(program, folder);
    std::optional<int> status = hand.pane->waitForExit();
    return {status, fs::exists(hand.said) ? readFile(hand.said) : std::string()};
  }

  ProgramRun run_;
  vanto::test_support::TempDir said_;
  int handRuns_ = 0;
};

TEST_F(ProgramLockTest, AProgramStartedByHandBesideAnOpenMenuIsRefusedAndWritesNothing) {
  run_.start(Program::Menu);
  ASSERT_TRUE(run_.waitForText(kMenuHelp)) << run_.failureScreen();
  const std::string session = fs::canonical(run_.folder()).string();
  struct Case {
    const char* name;
    Program program;
    fs::path folder;
  };
  const Case cases[] = {
      {"ideagen in the session folder", Program::Ideagen, run_.folder()},
      {"restate in the session folder", Program::Restate, run_.folder()},
      {"ideagen in a working folder", Program::Ideagen, run_.folder() / kWorkingFolder},
      {"restate in a working folder", Program::Restate, run_.folder() / kWorkingFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = runState(run_.folder());
    auto [status, said] = refusalOf(c.program, c.folder);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said, std::string(nameOf(c.program)) + ": the session folder " + session +
                        " is already open in another menu\n");
    EXPECT_EQ(runState(run_.folder()), before);
  }
  // A folder beside the session is no part of it: there the program runs.
  HandRun beside = startByHand(Program::Ideagen, run_.folder().parent_path() / kElsewhere);
  EXPECT_TRUE(beside.pane->waitForText(kPressAnyKeyToStart)) << beside.pane->failureScreen();
  run_.session().type("5");
  EXPECT_EQ(run_.waitForEnd(), 0);
}

// ideagen runs by hand in a working folder with no menu open: neither a second program in that
// folder nor a menu on the session folder above may write there, while a working folder beside
// it stays free.
TEST_F(ProgramLockTest, BesideAProgramRunningByHandOnlyTheFoldersBesideItAreFree) {
  const fs::path working = run_.folder() / kWorkingFolder;
  const fs::path beside = run_.folder() / kWorkingFolderBeside;
  writeRun(beside);
  run_.start(Program::Ideagen,
             {"/bin/sh", "-c", "cd " + std::string(kWorkingFolder) + " && exec \"$0\""});
  ASSERT_TRUE(run_.waitForText(kPressAnyKeyToStart)) << run_.failureScreen();
  struct Case {
    const char* name;
    Program program;
    fs::path folder;
  };
  const Case cases[] = {
      {"restate in the same folder", Program::Restate, working},
      {"a menu on the session folder", Program::Menu, run_.folder()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = runState(run_.folder());
    auto [status, said] = refusalOf(c.program, c.folder);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said, std::string(nameOf(c.program)) + ": the session folder " +
                        fs::canonical(c.folder).string() + " is already open in another menu\n");
    EXPECT_EQ(runState(run_.folder()), before);
  }
  HandRun besideRun = startByHand(Program::Ideagen, beside);
  EXPECT_TRUE(besideRun.pane->waitForText(kPressAnyKeyToStart)) << besideRun.pane->failureScreen();
}

// Only a problem's working folder inside a session folder locks the folder above: run by hand
// in any other folder, ideagen leaves a menu free to open the folder above it.
TEST_F(ProgramLockTest, OutsideASessionTheFolderAboveStaysFree) {
  struct Case {
    const char* name;
    fs::path above;
    std::string_view folder;
  };
  const fs::path noStore = run_.folder().parent_path() / kElsewhere;
  const Case cases[] = {
      {"a folder that is no problem's, in a session folder", run_.folder(), "notes"},
      {"a problem's name where no store is above", noStore, kWorkingFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeRun(c.above / c.folder);
    HandRun program = startByHand(Program::Ideagen, c.above / c.folder);
    ASSERT_TRUE(program.pane->waitForText(kPressAnyKeyToStart)) << program.pane->failureScreen();
    HandRun menu = startByHand(Program::Menu, c.above);
    EXPECT_TRUE(menu.pane->waitForText(kMenuHelp)) << menu.pane->failureScreen();
  }
}

// As the menu hands its lock on: held on descriptor 9 across exec, on the session folder, while
// the program runs in a problem's working folder inside it. It runs; one started by hand beside
// it is refused.
TEST_F(ProgramLockTest, StartedWithTheSessionLockHandedOnItRunsInAWorkingFolder) {
  const fs::path working = run_.folder() / kWorkingFolder;
  const fs::path binary = programsFolder() / nameOf(Program::Ideagen);
  TmuxSession handedOn(TmuxSession::Options{
      {"/bin/sh", "-c", "exec 9<\"$1\" && flock -n 9 && cd \"$2\" && exec \"$0\"", binary.string(),
       run_.folder().string(), working.string()},
      run_.folder(),
      {},
      80,
      25});
  EXPECT_TRUE(handedOn.waitForText(kPressAnyKeyToStart)) << handedOn.failureScreen();

  const std::string before = runState(run_.folder());
  auto [status, said] = refusalOf(Program::Restate, working);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(said, "restate: the session folder " + fs::canonical(run_.folder()).string() +
                      " is already open in another menu\n");
  EXPECT_EQ(runState(run_.folder()), before);
}

}  // namespace
