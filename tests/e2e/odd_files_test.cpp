// A file of the session that is no regular file of its own, or is huge, against each program
// that opens it: a link, symbolic or hard, never leads outside the session, a FIFO or a device
// never holds a program up nor is read, and a huge record file costs what the screen shows of it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "program_run.h"
#include "record_bytes.h"

namespace {

using namespace vanto::e2e;
using vanto::test_support::readFile;
using vanto::test_support::writeFile;
namespace fs = std::filesystem;

constexpr std::string_view kNewDefinition = "a new definition";
constexpr std::string_view kOutsideBytes = "root:x:0:0:a file outside the session\n";
constexpr std::uintmax_t kSparseBytes = 1ull << 30;

enum class Odd { LinkOutside, Fifo, LinkToDevice, Folder, HardLinkOutside };

std::string_view nameOf(Odd odd) {
  switch (odd) {
    case Odd::LinkOutside:
      return "ALinkOutside";
    case Odd::Fifo:
      return "AFifo";
    case Odd::LinkToDevice:
      return "ALinkToDevZero";
    case Odd::Folder:
      return "AFolder";
    case Odd::HardLinkOutside:
      return "AHardLinkOutside";
  }
  return "";
}

// The file outside the session that a link points to; it must never change.
fs::path outsideOf(const ProgramRun& run) {
  return run.folder().parent_path() / "outside";
}

void make(const ProgramRun& run, const std::string& name, Odd odd) {
  const fs::path path = run.folder() / name;
  switch (odd) {
    case Odd::LinkOutside:
      fs::create_symlink(outsideOf(run), path);
      break;
    case Odd::Fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Odd::LinkToDevice:
      fs::create_symlink("/dev/zero", path);
      break;
    case Odd::Folder:
      fs::create_directory(path);
      break;
    case Odd::HardLinkOutside:
      fs::create_hard_link(outsideOf(run), path);
      break;
  }
}

bool isStill(const ProgramRun& run, const std::string& name, Odd odd) {
  const fs::file_status status = fs::symlink_status(run.folder() / name);
  switch (odd) {
    case Odd::LinkOutside:
    case Odd::LinkToDevice:
      return fs::is_symlink(status);
    case Odd::Fifo:
      return fs::is_fifo(status);
    case Odd::Folder:
      return fs::is_directory(status);
    case Odd::HardLinkOutside:
      return fs::is_regular_file(status) && fs::hard_link_count(run.folder() / name) == 2;
  }
  return false;
}

// A program and the file of the session it opens, with the way to the moment it opens it.
struct Opener {
  std::string name;
  Program program;
  std::string file;
  void (*toOpen)(ProgramRun&);
  bool replacesALink;  // a save puts a file of its own in a link's place
};

void PrintTo(const Opener& opener, std::ostream* out) {
  *out << opener.name;
}

const Opener kOpeners[] = {
    {"IdeagenReadingDef", Program::Ideagen, "def",
     [](ProgramRun& run) {
       ASSERT_TRUE(run.waitForText(vanto::e2e::kPressAnyKeyToStart)) << run.failureScreen();
       run.session().press("Space");
     },
     false},
    {"IdeagenStoringASuggestion", Program::Ideagen, "c",
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion());
       run.session().press("Enter");
     },
     false},
    {"IdeagenStoringAResponse", Program::Ideagen, "y",
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion());
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenPanel());
       ASSERT_NO_FATAL_FAILURE(run.confirmOwnIdea());
     },
     false},
    {"IdeagenListingIdeas", Program::Ideagen, "i",
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion());
       ASSERT_NO_FATAL_FAILURE(run.toIdeagenListings());
       run.session().press("Space");
     },
     false},
    {"RestateSavingDef", Program::Restate, "def",
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toRestateStatementEntry());
       ASSERT_NO_FATAL_FAILURE(run.toRestateFinalEntry());
       run.session().type(kNewDefinition);
       run.session().press("Enter");
     },
     true},
};

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
  }
  ProgramRun run_;
};

class OddFileTest : public RunTest,
                    public ::testing::WithParamInterface<std::tuple<Opener, Odd>> {};

TEST_P(OddFileTest, IsRefusedAtOnceOrALinkReplacedAndNothingOutsideIsTouched) {
  const auto& [opener, odd] = GetParam();
  writeFile(outsideOf(run_), kOutsideBytes);
  if (opener.file != "def") run_.write("def", kProblemDefinition);
  ASSERT_NO_FATAL_FAILURE(make(run_, opener.file, odd));
  for (Program started : {Program::Menu, Program::Ideagen}) run_.placeStandIn(started);

  run_.start(opener.program);
  ASSERT_NO_FATAL_FAILURE(opener.toOpen(run_));
  const bool isLink =
      odd == Odd::LinkOutside || odd == Odd::LinkToDevice || odd == Odd::HardLinkOutside;
  if (opener.replacesALink && isLink) {
    EXPECT_EQ(run_.waitForEnd(), 0) << run_.failureScreen();
    EXPECT_TRUE(run_.standInStarted());
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(run_.folder() / opener.file)));
    EXPECT_EQ(run_.read(opener.file), "\"" + std::string(kNewDefinition) + "\"\r\n");
  } else {
    ASSERT_NO_FATAL_FAILURE(run_.expectFatalStop(kAccessError));
    EXPECT_FALSE(run_.standInStarted());
    EXPECT_TRUE(isStill(run_, opener.file, odd));
  }
  EXPECT_EQ(readFile(outsideOf(run_)), kOutsideBytes);
}

INSTANTIATE_TEST_SUITE_P(Files, OddFileTest,
                         ::testing::Combine(::testing::ValuesIn(kOpeners),
                                            ::testing::Values(Odd::LinkOutside, Odd::Fifo,
                                                              Odd::LinkToDevice, Odd::Folder,
                                                              Odd::HardLinkOutside)),
                         [](const auto& row) {
                           return std::get<0>(row.param).name +
                                  std::string(nameOf(std::get<1>(row.param)));
                         });

// A record file of 1 GiB with nothing written in it: the capture stage lists its last records
// (blank, NUL bytes shown as '?') as soon as a small file's, and the file keeps its length.
struct SparseFile {
  std::string name;
  int lastRecordRow;  // the suggestions' heading and three records follow the responses
};

void PrintTo(const SparseFile& file, std::ostream* out) {
  *out << file.name;
}

class SparseRecordFileTest : public RunTest, public ::testing::WithParamInterface<SparseFile> {};

TEST_P(SparseRecordFileTest, IsListedAtOnceUpToItsEnd) {
  const std::string& file = GetParam().name;
  run_.write("def", kProblemDefinition);
  run_.write(file, "");
  fs::resize_file(run_.folder() / file, kSparseBytes);
  run_.placeStandIn(Program::Menu);

  run_.start(Program::Ideagen);
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenSuggestion());
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenListings());
  run_.session().press("Space");
  ASSERT_TRUE(run_.waitForText(vanto::e2e::kIdeagenIdeaPrompt)) << run_.failureScreen();
  auto screen = run_.session().capture();
  EXPECT_EQ(screen.rowText(GetParam().lastRecordRow),
            "    " + std::string(vanto::kRecordLength, '?') + std::string(16, ' '))
      << screen.text();
  EXPECT_EQ(fs::file_size(run_.folder() / file), kSparseBytes);
  std::ifstream stored(run_.folder() / file, std::ios::binary);
  std::string first(vanto::kRecordLength, '\0');
  stored.read(first.data(), static_cast<std::streamsize>(first.size()));
  EXPECT_NE(first, std::string(vanto::kRecordLength, '\0')) << "this run's first record is in";
}

INSTANTIATE_TEST_SUITE_P(Files, SparseRecordFileTest,
                         ::testing::Values(SparseFile{"c", 20}, SparseFile{"y", 16}),
                         [](const auto& row) { return row.param.name; });

}  // namespace
