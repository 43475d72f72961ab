// What the world can do to the real programs: a full disk, refused access, a def or record file
// that is not what it should be, no free file handle, a signal while a file is replaced. Each must
// end in a clear outcome (the fatal stop of its condition, or going on undisturbed) with nothing
// lost, no file left half-written and the terminal given back as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "files/program_log.h"
#include "program_run.h"
#include "programs_under_test.h"
#include "record_bytes.h"
#include "unprivileged_user.h"

namespace {

using namespace vanto::e2e;
using vanto::test_support::commandPrefixBoundByPermissions;
using vanto::test_support::giveToBoundUser;
using vanto::test_support::record;
using namespace std::chrono_literals;
using namespace std::string_literals;
namespace fs = std::filesystem;

constexpr std::string_view kNewDefinition = "a new definition";
constexpr std::string_view kNewDefinitionFile = "\"a new definition\"\r\n";
constexpr std::string_view kSmallDisk = "64k";
constexpr std::string_view kNoUserToBecome = "root has no unprivileged user to run the program as";
constexpr fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadOnlyFolder =
    kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
constexpr std::string_view kOwnIdea = "a b";  // what ProgramRun::confirmOwnIdea answers

constexpr int kProblemRow = 3;
constexpr int kLastIdeaRow = 5;
constexpr int kSuggestionRow = 6;
constexpr int kSuggestionColumn = 23;  // after "That suggests to me " from column 3
constexpr int kMenuKeyPromptRow = 20;
constexpr int kMenuKeyPromptColumn = 3;
constexpr std::string_view kMenuKeyPrompt =
    " If you would like to return  to the MENU enter M otherwise press RETURN";
constexpr int kMenuProblemRow = 5;
constexpr int kMenuProblemColumn = 4;
constexpr int kFirstListingRow = 8;
constexpr int kReviewFirstIdeaRow = 7;
constexpr int kMenuHelpRow = 24;
// Far above what the programs need (a few MiB), far below the file they were given.
constexpr long kMemoryBoundKiB = 20 * 1024;
constexpr std::size_t kHugeFileBytes = 50'000'000;

long peakMemoryKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(line.find_first_of("0123456789")));
  }
  return -1;
}

void writeHugeFile(const fs::path& path, char fill) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string chunk(1 << 20, fill);
  for (std::size_t written = 0; written < kHugeFileBytes; written += chunk.size()) {
    out.write(chunk.data(),
              static_cast<std::streamsize>(std::min(chunk.size(), kHugeFileBytes - written)));
  }
}

bool limitOpenFiles(pid_t pid, rlim_t files) {
  rlimit limit{files, files};
  return ::prlimit(pid, RLIMIT_NOFILE, &limit, nullptr) == 0;
}

class FaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
  }

  // The fatal stop ended the run, leaving the folder as it was and starting nothing.
  void expectStoppedWithNothingChanged(std::string_view errorText,
                                       const std::set<std::string>& entriesBefore) {
    ASSERT_NO_FATAL_FAILURE(run_.expectFatalStop(errorText));
    // restate logs the statements typed on the way to the stop as they were typed; the menu
    // makes its store and the first problem's working folder as it starts.
    std::set<std::string> entries = run_.entries();
    for (std::string_view made :
         {vanto::kProgramLogFile, std::string_view("store.sqlite"),
          std::string_view("store.sqlite-wal"), std::string_view("store.sqlite-shm"),
          std::string_view("problem-1")}) {
      if (!entriesBefore.contains(std::string(made))) entries.erase(std::string(made));
    }
    EXPECT_EQ(entries, entriesBefore) << "a file was added or removed";
    EXPECT_FALSE(run_.standInStarted());
  }

  ProgramRun run_;
};

// The first write of a run into the folder, and the way to it.
struct FirstWrite {
  std::string name;
  Program program;
  std::optional<std::string_view> definition;
  void (*toWrite)(ProgramRun&);
};

void PrintTo(const FirstWrite& write, std::ostream* out) {
  *out << write.name;
}

// Both programs that save def, each from the line whose value it saves.
const FirstWrite kDefinitionWrites[] = {
    {"RestateSavingDef", Program::Restate, kOldDefinition,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toRestateStatementEntry());
       ASSERT_NO_FATAL_FAILURE(run.toRestateFinalEntry());
       run.session().type(kNewDefinition);
       run.session().press("Enter");
     }},
    // The menu's first write is its store, as it starts.
    {"MenuMakingItsStore", Program::Menu, std::nullopt, [](ProgramRun&) {}},
};

const FirstWrite kFirstRecordWrite{"IdeagenStoringTheFirstSuggestion", Program::Ideagen,
                                   kProblemDefinition, [](ProgramRun& run) {
                                     ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion());
                                     run.session().press("Enter");
                                   }};

// --- A full disk -------------------------------------------------------------------------------

class DefinitionOnFullDiskTest : public FaultsTest,
                                 public ::testing::WithParamInterface<FirstWrite> {};

TEST_P(DefinitionOnFullDiskTest, IsTheStopForDiskFullWithTheOldDefinitionWhole) {
  const FirstWrite& write = GetParam();
  if (!run_.mountSmallDisk(kSmallDisk)) GTEST_SKIP() << "a small tmpfs cannot be mounted here";
  if (write.definition) run_.write("def", *write.definition);
  for (Program started : {Program::Menu, Program::Ideagen}) run_.placeStandIn(started);
  ASSERT_NO_FATAL_FAILURE(run_.fillDisk());
  std::set<std::string> before = run_.entries();

  run_.start(write.program);
  ASSERT_NO_FATAL_FAILURE(write.toWrite(run_));
  ASSERT_NO_FATAL_FAILURE(expectStoppedWithNothingChanged(kDiskFull, before));
  if (write.definition) {
    EXPECT_EQ(run_.read("def"), *write.definition);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, DefinitionOnFullDiskTest, ::testing::ValuesIn(kDefinitionWrites),
                         [](const auto& row) { return row.param.name; });

TEST_F(FaultsTest, ARecordOnAFullDiskIsTheStopForDiskFullWithTheRecordsBeforeIntact) {
  if (!run_.mountSmallDisk(kSmallDisk)) GTEST_SKIP() << "a small tmpfs cannot be mounted here";
  run_.write("def", kProblemDefinition);
  // The suggestions file already has its space, so the first store still goes in; the
  // responses file has none and cannot grow.
  run_.write("c", record("an old suggestion"));
  const std::string oldIdeas = record("old idea one") + record("old idea two");
  run_.write("i", oldIdeas);
  ASSERT_NO_FATAL_FAILURE(run_.fillDisk());

  run_.start(Program::Ideagen);
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenSuggestion());
  std::string suggestion = textFrom(run_.session().capture(), kSuggestionRow, kSuggestionColumn);
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenPanel());
  ASSERT_NO_FATAL_FAILURE(run_.confirmOwnIdea());
  ASSERT_NO_FATAL_FAILURE(run_.expectFatalStop(kDiskFull));

  EXPECT_EQ(run_.read("c"), record(suggestion)) << "the suggestion stored before the failure";
  EXPECT_EQ(run_.read("y"), "") << "no part of the record that did not fit";
  EXPECT_EQ(run_.read("i"), oldIdeas);
  EXPECT_EQ(run_.read("def"), kProblemDefinition);
}

// --- Refused access ----------------------------------------------------------------------------

class FolderWithoutWriteAccessTest : public FaultsTest,
                                     public ::testing::WithParamInterface<FirstWrite> {};

TEST_P(FolderWithoutWriteAccessTest, IsTheStopForAccessRefusedWithNothingChanged) {
  auto prefix = commandPrefixBoundByPermissions();
  if (!prefix) GTEST_SKIP() << kNoUserToBecome;
  const FirstWrite& write = GetParam();
  if (write.definition) run_.write("def", *write.definition);
  for (Program started : {Program::Menu, Program::Ideagen}) run_.placeStandIn(started);
  // The program's user may read and enter the folder, not write into it.
  fs::permissions(run_.folder(), kReadOnlyFolder);
  std::set<std::string> before = run_.entries();

  run_.start(write.program, *prefix);
  ASSERT_NO_FATAL_FAILURE(write.toWrite(run_));
  ASSERT_NO_FATAL_FAILURE(expectStoppedWithNothingChanged(kAccessError, before));
  if (write.definition) {
    EXPECT_EQ(run_.read("def"), *write.definition);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, FolderWithoutWriteAccessTest,
                         ::testing::Values(kDefinitionWrites[0], kFirstRecordWrite),
                         [](const auto& row) { return row.param.name; });

TEST_F(FaultsTest, AReadOnlySuggestionsFileIsTheStopForAccessRefusedAndKeepsItsRecords) {
  auto prefix = commandPrefixBoundByPermissions();
  if (!prefix) GTEST_SKIP() << kNoUserToBecome;
  ASSERT_TRUE(giveToBoundUser(run_.folder()));
  run_.write("def", kProblemDefinition);
  const std::string oldSuggestions = record("old suggestion one") + record("old suggestion two");
  run_.write("c", oldSuggestions);
  fs::permissions(run_.folder() / "c", kReadOnly);

  run_.start(Program::Ideagen, *prefix);
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenSuggestion());
  run_.session().press("Enter");
  ASSERT_NO_FATAL_FAILURE(run_.expectFatalStop(kAccessError));
  EXPECT_EQ(run_.read("c"), oldSuggestions);
}

// The ideas file is only read until the user stores an idea: refused writing must not keep the
// capture stage from listing the three files.
TEST_F(FaultsTest, AReadOnlyIdeasFileIsStillListedAndOnlyStoringAnIdeaStops) {
  auto prefix = commandPrefixBoundByPermissions();
  if (!prefix) GTEST_SKIP() << kNoUserToBecome;
  ASSERT_TRUE(giveToBoundUser(run_.folder()));
  run_.write("def", kProblemDefinition);
  const std::string oldIdeas = record("an idea of an earlier run");
  run_.write("i", oldIdeas);
  fs::permissions(run_.folder() / "i", kReadOnly);

  run_.start(Program::Ideagen, *prefix);
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenSuggestion());
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenCapture());
  PaneScreen listing = run_.session().capture();
  EXPECT_EQ(textFrom(listing, kFirstListingRow + 2, 1), "    your ideas:") << listing.text();
  EXPECT_EQ(textFrom(listing, kFirstListingRow + 3, 1), "   Your responses") << listing.text();
  EXPECT_EQ(textFrom(listing, kFirstListingRow + 4, 1), "    " + std::string(kOwnIdea));
  EXPECT_EQ(textFrom(listing, kFirstListingRow + 7, 1), "   My ideas :") << listing.text();

  run_.session().type("walk to work");
  run_.session().press("Enter");
  ASSERT_NO_FATAL_FAILURE(run_.expectFatalStop(kAccessError));
  EXPECT_EQ(run_.read("i"), oldIdeas);
}

// --- def that is not what restate writes ---------------------------------------------------

struct FolderAsDefinition {
  std::string name;
  Program program;
  void (*toFailure)(ProgramRun&);
};

void PrintTo(const FolderAsDefinition& reader, std::ostream* out) {
  *out << reader.name;
}

const FolderAsDefinition kFolderAsDefinition[] = {
    {"IdeagenReadingIt", Program::Ideagen,
     [](ProgramRun& run) {
       ASSERT_TRUE(run.waitForText(vanto::e2e::kPressAnyKeyToStart)) << run.failureScreen();
       run.session().press("Space");
     }},
    {"RestateReplacingIt", Program::Restate, kDefinitionWrites[0].toWrite},
    // The menu shows the problem on its first screen, so it stops at once.
    {"MenuShowingIt", Program::Menu, [](ProgramRun&) {}},
};

class FolderAsDefinitionTest : public FaultsTest,
                               public ::testing::WithParamInterface<FolderAsDefinition> {};

TEST_P(FolderAsDefinitionTest, IsTheStopForAccessRefusedAndTheFolderStays) {
  fs::create_directory(run_.folder() / "def");
  run_.write("def/inside", "kept");
  for (Program started : {Program::Menu, Program::Ideagen}) run_.placeStandIn(started);
  std::set<std::string> before = run_.entries();

  run_.start(GetParam().program);
  ASSERT_NO_FATAL_FAILURE(GetParam().toFailure(run_));
  ASSERT_NO_FATAL_FAILURE(expectStoppedWithNothingChanged(kAccessError, before));
  EXPECT_EQ(run_.read("def/inside"), "kept");
}

INSTANTIATE_TEST_SUITE_P(Programs, FolderAsDefinitionTest, ::testing::ValuesIn(kFolderAsDefinition),
                         [](const auto& row) { return row.param.name; });

TEST_F(FaultsTest, ADefinitionOfOddBytesIsReadAndShownWithoutDisturbingTheScreen) {
  struct Case {
    std::string name;
    std::string bytes;
    std::string shown;  // the item as the screen shows it: a '?' for each byte not printable
  };
  const Case cases[] = {
      // Escape sequences, bell, NUL, a UTF-8 letter, DEL and a lone high byte.
      {"binary", "\"a\x1b[2J\x07\x00z\xc3\xa9\x7f\xff!\"\r\n"s, "a?[2J??z???\?!"},
      {"quoted, no line end", "\"save time\"", "save time"},
      {"unquoted, no line end", "save time", "save time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    run.write("def", c.bytes);
    run.placeStandIn(Program::Menu);
    run.start(Program::Ideagen);
    ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion());
    PaneScreen screen = run.session().capture();
    EXPECT_EQ(textFrom(screen, kProblemRow, 1), "  " + c.shown) << screen.text();
    EXPECT_EQ(textFrom(screen, kLastIdeaRow, 1), " Last idea : " + c.shown);
    EXPECT_EQ(screen.rowText(1), std::string(79, '*') + " ");
    EXPECT_EQ(textFrom(screen, kMenuKeyPromptRow, kMenuKeyPromptColumn), kMenuKeyPrompt);
    run.session().press("M");
    EXPECT_EQ(run.waitForEnd(), 0) << run.failureScreen();
    EXPECT_TRUE(run.standInStarted());
    EXPECT_EQ(run.read("def"), c.bytes) << "def is only read";
  }
}

TEST_F(FaultsTest, TheMenuShowsADefinitionOfOddBytesWithStandIns) {
  const std::string item = "fix\x1b[31m\x07it\xc3\xa9"s;
  run_.write("def", "\"" + item + "\"\r\n");
  run_.start(Program::Menu);
  ASSERT_NO_FATAL_FAILURE(run_.toMenu());
  PaneScreen screen = run_.session().capture();
  EXPECT_EQ(textFrom(screen, kMenuProblemRow, kMenuProblemColumn), "fix?[31m?it??")
      << screen.text();
  EXPECT_NE(screen.rowText(kMenuHelpRow).find(vanto::e2e::kMenuHelp), std::string::npos)
      << screen.text();
}

struct HugeDefinitionReader {
  std::string name;
  Program program;
  void (ProgramRun::*toReading)();
  void (*leave)(ProgramRun&);
};

void PrintTo(const HugeDefinitionReader& reader, std::ostream* out) {
  *out << reader.name;
}

const HugeDefinitionReader kHugeDefinitionReaders[] = {
    {"Ideagen", Program::Ideagen, &ProgramRun::toIdeagenSuggestion,
     [](ProgramRun& run) { run.session().press("M"); }},
    {"Menu", Program::Menu, &ProgramRun::toMenu, [](ProgramRun& run) { run.session().press("5"); }},
};

class HugeDefinitionTest : public FaultsTest,
                           public ::testing::WithParamInterface<HugeDefinitionReader> {};

// Megabytes in one line, with no line end at all: only the start of it is ever looked at.
TEST_P(HugeDefinitionTest, IsReadInBoundedMemoryAndTheProgramGoesOn) {
  const HugeDefinitionReader& reader = GetParam();
  writeHugeFile(run_.folder() / "def", 'x');
  run_.placeStandIn(Program::Menu);
  run_.start(reader.program);
  ASSERT_NO_FATAL_FAILURE((run_.*reader.toReading)());
  EXPECT_TRUE(run_.session().capture().contains("xxxxxxxxxx")) << run_.failureScreen();
  long peak = peakMemoryKiB(run_.pid());
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, kMemoryBoundKiB) << "peak resident memory in KiB";
  reader.leave(run_);
  EXPECT_EQ(run_.waitForEnd(), 0) << run_.failureScreen();
  EXPECT_EQ(fs::file_size(run_.folder() / "def"), kHugeFileBytes);
}

INSTANTIATE_TEST_SUITE_P(Programs, HugeDefinitionTest, ::testing::ValuesIn(kHugeDefinitionReaders),
                         [](const auto& row) { return row.param.name; });

// --- Record files that are not whole records of text -------------------------------------------

TEST_F(FaultsTest, OddRecordFilesAreListedWithStandInsAndWithoutTheirTail) {
  // Records 1 to 4 are this run's; 5 and 6 stay from before and hold bytes a terminal would act
  // on, and half a record follows them.
  const std::string junk5 = "junk\x1b[2J\x07\x00\xc3\xa9\xff\r\n\tend"s;
  std::string junk6;
  for (int byte = 0x80; byte < 0x80 + static_cast<int>(vanto::kRecordLength); ++byte) {
    junk6 += static_cast<char>(byte);
  }
  std::string responses;
  for (int k = 1; k <= 4; ++k) responses += record("response " + std::to_string(k));
  responses += record(junk5) + junk6 + "half a record";
  run_.write("y", responses);
  run_.write("def", kProblemDefinition);

  run_.start(Program::Ideagen);
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenSuggestion());
  ASSERT_NO_FATAL_FAILURE(run_.toIdeagenCapture());
  PaneScreen screen = run_.session().capture();
  const std::vector<std::string> expected{
      "    most recent ideas:",
      "",
      "    your ideas:",
      "   Your responses",
      "    " + std::string(kOwnIdea),
      "    " + std::string(kOwnIdea),
      "    " + std::string(kOwnIdea),
      "    junk?[2J????????end",
      "    " + std::string(vanto::kRecordLength, '?'),
      "   My ideas :",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    int row = kFirstListingRow + static_cast<int>(i);
    EXPECT_EQ(textFrom(screen, row, 1), expected[i]) << "row " << row << ":\n" << screen.text();
  }
  // The stage goes on where it should: the prompt and the cursor of the idea entry.
  EXPECT_TRUE(screen.contains(vanto::e2e::kIdeagenIdeaPrompt));
  EXPECT_EQ(run_.session().cursor(), vanto::e2e::kIdeagenCaptureEntry);
  EXPECT_EQ(run_.read("y").substr(4 * vanto::kRecordLength),
            record(junk5) + junk6 + "half a record")
      << "records past this run's are left as they were";
}

TEST_F(FaultsTest, TheMenuReviewsAnOddIdeasFileWithStandIns) {
  const std::string junk = "tidy\x1b[H\x07up\xc3\xa9"s;
  run_.write("i", record("first idea") + record(junk) + "a tail");
  run_.start(Program::Menu);
  ASSERT_NO_FATAL_FAILURE(run_.toMenu());
  EXPECT_TRUE(run_.session().capture().contains(" Ideas stored: 2 ")) << run_.failureScreen();
  run_.session().press("3");
  auto review = run_.waitForText(vanto::e2e::kMenuReviewHeads);
  ASSERT_TRUE(review) << run_.failureScreen();
  EXPECT_EQ(textFrom(*review, kReviewFirstIdeaRow, 1), " . .  first idea");
  EXPECT_EQ(textFrom(*review, kReviewFirstIdeaRow + 1, 1), " . .  tidy?[H?up??");
  EXPECT_EQ(textFrom(*review, kReviewFirstIdeaRow + 2, 1), "");
}

// --- No free file handle -----------------------------------------------------------------------

struct FileHandleCase {
  std::string name;
  Program program;
  std::optional<std::string_view> definition;
  // Up to the moment before the program opens a file; the limit falls there.
  void (*toOpening)(ProgramRun&);
  void (*open)(ProgramRun&);
};

void PrintTo(const FileHandleCase& handleCase, std::ostream* out) {
  *out << handleCase.name;
}

// A limit given at the start cannot show this: with no handle free the loader cannot even map
// the program's libraries, and with one free the programs never need a second, since every file
// is closed after its operation. So the limit is lowered while the program runs.
const FileHandleCase kFileHandleCases[] = {
    {"IdeagenReadingDef", Program::Ideagen, kProblemDefinition,
     [](ProgramRun& run) { ASSERT_TRUE(run.waitForText(vanto::e2e::kPressAnyKeyToStart)); },
     [](ProgramRun& run) { run.session().press("Space"); }},
    {"IdeagenStoringARecord", Program::Ideagen, kProblemDefinition,
     [](ProgramRun& run) { ASSERT_NO_FATAL_FAILURE(run.toIdeagenSuggestion()); },
     [](ProgramRun& run) { run.session().press("Enter"); }},
    {"RestateSavingDef", Program::Restate, kOldDefinition,
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toRestateStatementEntry());
       ASSERT_NO_FATAL_FAILURE(run.toRestateFinalEntry());
       run.session().type(kNewDefinition);
     },
     [](ProgramRun& run) { run.session().press("Enter"); }},
    {"MenuStartingRestate", Program::Menu, std::nullopt,
     [](ProgramRun& run) { ASSERT_NO_FATAL_FAILURE(run.toMenu()); },
     [](ProgramRun& run) { run.session().press("1"); }},
};

class NoFreeFileHandleTest : public FaultsTest,
                             public ::testing::WithParamInterface<FileHandleCase> {};

TEST_P(NoFreeFileHandleTest, IsTheStopForTooManyFilesWithNothingChanged) {
  if (programsAreSanitized()) {
    GTEST_SKIP() << "the sanitizers check memory through file handles of their own";
  }
  const FileHandleCase& handleCase = GetParam();
  if (handleCase.definition) run_.write("def", *handleCase.definition);
  for (Program started : {Program::Menu, Program::Restate}) run_.placeStandIn(started);
  std::set<std::string> before = run_.entries();

  run_.start(handleCase.program);
  ASSERT_NO_FATAL_FAILURE(handleCase.toOpening(run_));
  // Only the terminal's three stay usable.
  ASSERT_TRUE(limitOpenFiles(run_.pid(), 3)) << "prlimit refused";
  handleCase.open(run_);
  ASSERT_NO_FATAL_FAILURE(expectStoppedWithNothingChanged(kTooManyFiles, before));
  if (handleCase.definition) {
    EXPECT_EQ(run_.read("def"), *handleCase.definition);
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, NoFreeFileHandleTest, ::testing::ValuesIn(kFileHandleCases),
                         [](const auto& row) { return row.param.name; });

// --- A signal while a file is being replaced ---------------------------------------------------

// strace holds every fsync back for a while, so that a signal surely comes while the new file
// stands beside the old one under its temporary name.
const std::vector<std::string> kSlowSync{
    "strace", "-o", "/dev/null", "-e", "trace=fsync", "-e", "inject=fsync:delay_enter=1500000"};

// The programs replace a file through a hidden temporary beside it; nothing else in the folder
// has a name that starts with a dot.
bool isTemporary(const std::string& name) {
  return name.starts_with(".");
}

bool anyTemporary(const std::set<std::string>& names) {
  return std::any_of(names.begin(), names.end(), isTemporary);
}

// The program strace runs: its only child.
pid_t tracedChild(pid_t tracer) {
  std::ifstream children("/proc/" + std::to_string(tracer) + "/task/" + std::to_string(tracer) +
                         "/children");
  pid_t child = 0;
  children >> child;
  return child;
}

struct FileReplacement {
  std::string name;
  Program program;
  std::string file;
  void (*toReplacing)(ProgramRun&);
  std::string replaced;  // the file's content once replaced; empty: anything but the old one
};

void PrintTo(const FileReplacement& replacement, std::ostream* out) {
  *out << replacement.name;
}

const FileReplacement kFileReplacements[] = {
    {"RestateDef", Program::Restate, "def", kDefinitionWrites[0].toWrite,
     std::string(kNewDefinitionFile)},
    {"MenuDef", Program::Menu, std::string(vanto::e2e::kMenuDefinitionFile),
     [](ProgramRun& run) {
       ASSERT_NO_FATAL_FAILURE(run.toMenuProblemEntry());
       run.session().type(kNewDefinition);
       run.session().press("Enter");
     },
     std::string(kNewDefinitionFile)},
};

class SignalWhileReplacingTest : public FaultsTest,
                                 public ::testing::WithParamInterface<FileReplacement> {};

TEST_P(SignalWhileReplacingTest, WaitsUntilTheFileIsWholeAndLeavesNoTemporaryBehind) {
  if (std::system("strace -V > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace is not installed; it holds the file's sync back for this test";
  }
  const FileReplacement& replacement = GetParam();
  // An empty item: the menu takes it for no definition yet and offers to take one.
  const std::string old =
      fs::path(replacement.file).filename() == "def" ? "\"\"\r\n" : "the old content\n";
  run_.write(replacement.file, old);
  for (Program started : {Program::Menu, Program::Ideagen}) run_.placeStandIn(started);
  run_.start(replacement.program, kSlowSync);
  ASSERT_NO_FATAL_FAILURE(replacement.toReplacing(run_));
  // The temporary stands beside the file.
  const fs::path besideIt = (run_.folder() / replacement.file).parent_path();
  auto entriesBeside = [&] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(besideIt))
      names.insert(entry.path().filename());
    return names;
  };
  auto deadline = std::chrono::steady_clock::now() + vanto::e2e::kScreenTimeout;
  while (!anyTemporary(entriesBeside())) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no temporary file came";
    std::this_thread::sleep_for(5ms);
  }
  pid_t program = tracedChild(run_.pid());
  ASSERT_GT(program, 0);

  ASSERT_EQ(::kill(program, SIGTERM), 0);
  EXPECT_EQ(run_.waitForEnd(), 128 + SIGTERM) << run_.failureScreen();
  run_.expectTerminalRestored();
  EXPECT_FALSE(anyTemporary(entriesBeside()));
  std::string content = run_.read(replacement.file);
  if (replacement.replaced.empty()) {
    EXPECT_NE(content, old) << "the new file is in place";
  } else {
    EXPECT_EQ(content, replacement.replaced);
  }
  EXPECT_FALSE(run_.standInStarted()) << "the signal ended the program before it went on";
}

INSTANTIATE_TEST_SUITE_P(Files, SignalWhileReplacingTest, ::testing::ValuesIn(kFileReplacements),
                         [](const auto& row) { return row.param.name; });

}  // namespace
