#include "program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <thread>

#include "programs_under_test.h"
#include "terminal_modes.h"

namespace vanto::e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vanto::test_support::readFile;
using vanto::test_support::writeFile;

namespace {

constexpr std::string_view kMenuDefinitionOffer = "Press R to work it out with restate";
constexpr std::string_view kOwnIdea = "a b";
constexpr int kTurnsPerCycle = 4;

constexpr std::string_view kFolderName = "work";
constexpr std::string_view kProgramsFolder = "bin";
constexpr std::string_view kWrapperName = "run.sh";
// The wrapper and its notes lie in the root, beside the session folder, so entries() does not list
// them and a disk mounted over the folder neither hides nor limits them.
constexpr std::string_view kPidFile = "pid";
constexpr std::string_view kStatusFile = "status";
constexpr std::string_view kModesFile = "stty";
constexpr std::string_view kFillerName = "filler";
constexpr std::chrono::milliseconds kFilePoll{10};

// Open to every user: some runs drop to an unprivileged one, who must still reach the program
// and the folder.
constexpr fs::perms kOpenFolder = fs::perms::owner_all | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read |
                                  fs::perms::others_exec;

// The number the wrapper writes into the file, one line, once the line is whole.
std::optional<int> numberWhenWritten(const fs::path& file, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::string text = readFile(file);
    // The newline proves the line is whole: "12" alone could be the start of "1234". As the
    // deadline is checked after the read, even a zero timeout reads the file once.
    if (!text.empty() && text.back() == '\n') return std::stoi(text);
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kFilePoll);
  }
}

}  // namespace

std::string_view nameOf(Program program) {
  switch (program) {
    case Program::Restate:
      return "restate";
    case Program::Ideagen:
      return "ideagen";
    case Program::Menu:
      return "menu";
  }
  return {};
}

ProgramRun::ProgramRun() : folder_(root_.path() / kFolderName) {
  fs::create_directory(folder_);
  fs::permissions(root_.path(), kOpenFolder);
  fs::permissions(folder_, kOpenFolder);
}

ProgramRun::~ProgramRun() {
  // The tmux server goes first, so that no process of the run still holds the mount.
  session_.reset();
  // Runs before the members are destroyed, so the temporary root is removed without a disk mounted
  // in it. MNT_DETACH unhooks the mount even if something still uses it.
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  // Tests take write access away from the folder; the owner needs it back to remove it.
  std::error_code ignored;
  fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
}

void ProgramRun::write(const std::string& name, std::string_view bytes) const {
  writeFile(folder_ / name, bytes);
}

std::string ProgramRun::read(const std::string& name) const {
  return readFile(folder_ / name);
}

bool ProgramRun::exists(const std::string& name) const {
  std::error_code ignored;
  // symlink_status looks at the entry itself, so a link whose target is missing still counts as
  // existing.
  return fs::exists(fs::symlink_status(folder_ / name, ignored));
}

std::set<std::string> ProgramRun::entries() const {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

void ProgramRun::placeStandIn(Program program) const {
  fs::path script = folder_ / nameOf(program);
  writeFile(script,
            "#!/bin/sh\necho \"$0\" >> '" + (root_.path() / kStartedMarker).string() + "'\n");
  fs::permissions(script, kOpenFolder);
}

bool ProgramRun::standInStarted() const {
  return fs::exists(root_.path() / kStartedMarker);
}

bool ProgramRun::mountSmallDisk(std::string_view size) {
  std::string options = "size=" + std::string(size) + ",mode=0755";
  // The mount covers whatever the folder held and brings its own mode, so it has to precede
  // write() and start(). False means that the mount failed, and the destructor then leaves the
  // folder alone.
  mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  return mounted_;
}

void ProgramRun::fillDisk() const {
  int fd = ::open((folder_ / kFillerName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << "cannot create the filler";
  std::array<char, 4096> block{};
  for (;;) {
    // A short write is not the end: if 100 bytes fit, the call returns 100 and the next one fails
    // with ENOSPC, which ends the loop.
    ssize_t written = ::write(fd, block.data(), block.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      EXPECT_EQ(errno, ENOSPC) << "the filler stopped for another reason";
      break;
    }
  }
  // Whatever part of a block still fits goes in too, so that not one byte is left.
  while (::write(fd, block.data(), 1) == 1) {
  }
  ::close(fd);
}

void ProgramRun::start(Program program, const std::vector<std::string>& prefix, int rows) {
  // A copy the run's own user can surely reach, whatever the rights on the build folder.
  fs::path programs = root_.path() / kProgramsFolder;
  fs::create_directory(programs);
  fs::permissions(programs, kOpenFolder);
  fs::path binary = programs / nameOf(program);
  fs::copy_file(programsFolder() / nameOf(program), binary, fs::copy_options::overwrite_existing);
  fs::permissions(binary, kOpenFolder);

  // The inner shell becomes the program through exec (setpriv execs it in turn), so the pid it
  // notes is the program's; the outer one notes how it ended and the terminal modes it left,
  // then stays, silent, so that the screen and the cursor it left can still be read.
  std::string root = root_.path().string();
  writeFile(root_.path() / kWrapperName,
            "ulimit -c 0\n"
            "sh -c 'echo $$ > \"" +
                root + "/" + std::string(kPidFile) +
                "\"; exec \"$@\"' sh \"$@\"\n"
                "status=$?\n"
                "stty -a > '" +
                root + "/" + std::string(kModesFile) + "'\n" + "echo $status > '" + root + "/" +
                std::string(kStatusFile) + "'\n" + "stty -echo\nexec sleep 1000000\n");

  std::vector<std::string> command{"/bin/sh", (root_.path() / kWrapperName).string()};
  command.insert(command.end(), prefix.begin(), prefix.end());
  command.push_back(binary.string());
  session_ =
      std::make_unique<TmuxSession>(TmuxSession::Options{command, folder_, {}, 80, rows, locale_});
}

pid_t ProgramRun::pid() const {
  auto pid = numberWhenWritten(root_.path() / kPidFile, kScreenTimeout);
  // 0 stands for no pid in time. Check for it before signalling, since kill() with 0 reaches the
  // caller's own process group.
  return pid ? static_cast<pid_t>(*pid) : 0;
}

std::optional<PaneScreen> ProgramRun::waitForText(std::string_view text,
                                                  std::chrono::milliseconds timeout) const {
  return session_->waitForText(text, timeout);
}

bool ProgramRun::waitForCursor(CursorPlace place) const {
  return session_->waitForCursor(place);
}

std::string ProgramRun::failureScreen() const {
  return session_->failureScreen();
}

std::optional<int> ProgramRun::waitForEnd(std::chrono::milliseconds timeout) const {
  return numberWhenWritten(root_.path() / kStatusFile, timeout);
}

std::optional<int> ProgramRun::pressUntilEnd() {
  std::optional<int> status;
  // The condition stores the status as it tests for it, so the number outlives the last poll; it
  // stays empty if the program has not ended when the pressing stops.
  session_->pressUntil(
      [&](std::chrono::milliseconds moment) { return (status = waitForEnd(moment)).has_value(); });
  return status;
}

std::string ProgramRun::modesAfterEnd() const {
  return readFile(root_.path() / kModesFile);
}

void ProgramRun::expectFatalStop(std::string_view errorText) {
  auto screen = waitForText(kHitAnyKey);
  ASSERT_TRUE(screen) << "no fatal stop; " << failureScreen();
  // The tail " in line " ties the match to the stop message itself, so the error text elsewhere on
  // the screen does not pass.
  EXPECT_NE(screen->flowingText().find(std::string(errorText) + " in line "), std::string::npos)
      << "not the stop for \"" << errorText << "\"; " << failureScreen();
  // An empty result differs from 1 as well, so a program that never ends fails here too. The
  // terminal check follows because the modes are noted after the end.
  EXPECT_EQ(pressUntilEnd(), 1) << failureScreen();
  expectTerminalRestored();
}

void ProgramRun::expectTerminalRestored() const {
  expectCookedModes(modesAfterEnd());
  EXPECT_FALSE(session_->alternateScreen()) << "the alternate screen is still on";
  EXPECT_TRUE(session_->cursor().visible) << "the cursor is still hidden";
}

void ProgramRun::toRestateStatementEntry() {
  ASSERT_TRUE(waitForText(kPressAnyKeyToStart)) << failureScreen();
  session_->press("x");
  ASSERT_TRUE(waitForText(kPressAnyKeyToContinue)) << failureScreen();
  session_->press("Enter");
  ASSERT_TRUE(waitForCursor(kRestateStatementEntry)) << failureScreen();
}

void ProgramRun::toRestateKeyPrompt(std::string_view statement) {
  session_->type(statement);
  session_->press("Enter");
  ASSERT_TRUE(waitForText(kRestateKeyPrompt)) << failureScreen();
}

void ProgramRun::toRestateFinalEntry() {
  ASSERT_NO_FATAL_FAILURE(toRestateKeyPrompt("cut costs"));
  session_->press("M");
  ASSERT_TRUE(waitForCursor(kRestateFinalEntry)) << failureScreen();
}

void ProgramRun::toIdeagenSuggestion() {
  ASSERT_TRUE(waitForText(kPressAnyKeyToStart)) << failureScreen();
  session_->press("Space");
  ASSERT_TRUE(waitForText(kIdeagenMenuKeyPrompt)) << failureScreen();
}

void ProgramRun::toIdeagenPanel() {
  session_->press("Enter");
  ASSERT_TRUE(waitForCursor(kIdeagenPanelEntry)) << failureScreen();
}

void ProgramRun::confirmOwnIdea() {
  session_->type(kOwnIdea);
  session_->press("Enter");
  ASSERT_TRUE(waitForText(kIdeagenAreYouSure)) << failureScreen();
  // Returns without waiting for the answer to take effect, because what comes next depends on the
  // turn; the caller waits for it.
  session_->type("y");
}

void ProgramRun::toIdeagenListings() {
  for (int turn = 0; turn < kTurnsPerCycle; ++turn) {
    // The first turn starts with the suggestion already on screen, as toIdeagenSuggestion() leaves
    // it. Turns 1 to 3 wait for the next suggestion, and after the fourth the listings' prompt
    // comes instead.
    if (turn > 0) {
      ASSERT_TRUE(waitForText(kIdeagenMenuKeyPrompt)) << failureScreen();
    }
    ASSERT_NO_FATAL_FAILURE(toIdeagenPanel());
    ASSERT_NO_FATAL_FAILURE(confirmOwnIdea());
  }
  ASSERT_TRUE(waitForText(kIdeagenPressAnyKey)) << failureScreen();
}

void ProgramRun::toIdeagenCapture() {
  ASSERT_NO_FATAL_FAILURE(toIdeagenListings());
  session_->press("Space");
  ASSERT_TRUE(waitForText(kIdeagenIdeaPrompt)) << failureScreen();
  ASSERT_TRUE(waitForCursor(kIdeagenCaptureEntry)) << failureScreen();
}

void ProgramRun::toMenu() {
  ASSERT_TRUE(waitForText(kMenuHelp)) << failureScreen();
}

void ProgramRun::toMenuProblemEntry() {
  ASSERT_NO_FATAL_FAILURE(toMenu());
  session_->press("2");
  ASSERT_TRUE(waitForText(kMenuDefinitionOffer)) << failureScreen();
  session_->press("t");
  ASSERT_TRUE(waitForCursor(kMenuProblemEntry)) << failureScreen();
}

}  // namespace vanto::e2e
