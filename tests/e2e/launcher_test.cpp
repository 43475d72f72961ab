// The launcher on its own, around stand-ins for the programs: building from a checkout (once, one
// build at a time, and not at all when nothing changed), the commands it hands to the menu, and
// the session folders it refuses in its own words.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "programs_under_test.h"
#include "shell_command.h"
#include "temp_dir.h"
#include "unprivileged_user.h"

namespace {

using vanto::test_support::commandPrefixBoundByPermissions;
using vanto::test_support::giveToBoundUser;
using vanto::test_support::readFile;
using vanto::test_support::runShellCommand;
using vanto::test_support::shellWord;
using vanto::test_support::TempDir;
using vanto::test_support::writeFile;

namespace fs = std::filesystem;

constexpr auto kPatience = std::chrono::seconds(60);
constexpr std::string_view kNoUserToBecome = "root has no unprivileged user to run the launcher as";

// A checkout of a project that builds, in place of the three programs, a script that says which
// version of its source it is. Its build counts itself into builds.txt and, while a pipe named
// gate is there, waits for a line through it (saying so by making the file building).
constexpr std::string_view kTopCMakeLists = R"(cmake_minimum_required(VERSION 3.25)
project(vanto VERSION 1.0.0 LANGUAGES NONE)
add_subdirectory(programs)
)";
constexpr std::string_view kProgramsCMakeLists = R"(set(bin ${CMAKE_BINARY_DIR}/bin)
add_custom_command(OUTPUT ${bin}/menu ${bin}/restate ${bin}/ideagen
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/build.sh ${bin}
  DEPENDS build.sh stand_in.sh)
add_custom_target(programs ALL DEPENDS ${bin}/menu ${bin}/restate ${bin}/ideagen)
)";
constexpr std::string_view kBuildScript = R"(top=$(dirname "$0")/..
echo built >>"$top/builds.txt"
if [ -p "$top/gate" ]; then
  : >"$top/building"
  read -r line <"$top/gate"
fi
mkdir -p "$1"
for program in menu restate ideagen; do
  cp "$top/programs/stand_in.sh" "$1/$program"
  chmod +x "$1/$program"
done
)";
std::string standIn(std::string_view version) {
  return "#!/bin/sh\necho \"stand-in " + std::string(version) + " [$*] in $(pwd)\"\n";
}
// The dependency list says, each time it is read, that the launcher probed for the build tools.
constexpr std::string_view kDependencies =
    "echo probed >>\"$(dirname \"${BASH_SOURCE[0]}\")/../calls.txt\"\n"
    "VANTO_BUILD_PACKAGES=(cmake)\n";

// Waits, without spinning, until the condition holds; false when it never did.
bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::size_t linesOf(const fs::path& file) {
  std::string text = readFile(file);
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The launcher's tests start stand-ins, never the build's programs: the run against the
// sanitized programs has nothing to add to them.
constexpr std::string_view kStandInsOnly = "the launcher's tests start no program of the build";

class CheckoutLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (vanto::e2e::programsAreSanitized()) GTEST_SKIP() << kStandInsOnly;
    fs::create_directories(checkout());
    fs::copy_file(VANTO_LAUNCHER_SOURCE, checkout() / "vanto");
    writeFile(checkout() / "CMakeLists.txt", kTopCMakeLists);
    writeFile(checkout() / "programs/CMakeLists.txt", kProgramsCMakeLists);
    writeFile(checkout() / "programs/build.sh", kBuildScript);
    writeFile(checkout() / "programs/stand_in.sh", standIn("one"));
    writeFile(checkout() / "tools/dependencies.sh", kDependencies);
    writeFile(checkout() / "docs/vanto.1", ".TH VANTO 1\n");
    // The build tool, saying each time it is called.
    writeFile(dir_.path() / "tools/cmake", "#!/bin/sh\necho cmake >>" + shellWord(calls()) +
                                               "\nexec " + shellWord(VANTO_CMAKE) + " \"$@\"\n");
    fs::permissions(dir_.path() / "tools/cmake", fs::perms::owner_all);
  }

  fs::path checkout() const { return dir_.path() / "checkout"; }
  fs::path calls() const { return checkout() / "calls.txt"; }
  fs::path builds() const { return checkout() / "builds.txt"; }

  std::string launch(const std::string& arguments) const {
    return "cd " + shellWord(checkout()) + " && PATH=" + shellWord(dir_.path() / "tools") +
           ":\"$PATH\" ./vanto " + arguments;
  }

  TempDir dir_;
};

TEST_F(CheckoutLauncherTest, BuildsOnceAndAgainOnlyWhenASourceChanged) {
  struct Case {
    std::string name;
    std::function<void(const fs::path& checkout)> change;
    bool buildToolCalled;
    std::string version;
  };
  const Case cases[] = {
      {"the first start", [](const fs::path&) {}, true, "one"},
      {"nothing changed", [](const fs::path&) {}, false, "one"},
      {"a source changed",
       [](const fs::path& c) { writeFile(c / "programs/stand_in.sh", standIn("two")); }, true,
       "two"},
      {"nothing changed again", [](const fs::path&) {}, false, "two"},
      {"a source added", [](const fs::path& c) { writeFile(c / "programs/extra.txt", "x"); }, true,
       "two"},
      {"a source removed", [](const fs::path& c) { fs::remove(c / "programs/extra.txt"); }, true,
       "two"},
      {"the build folder's programs gone",
       [](const fs::path& c) { fs::remove(c / "build/bin/menu"); }, true, "two"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(checkout());
    fs::remove(calls());
    auto [status, output] = runShellCommand(launch("session"));
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("stand-in " + c.version + " [] in " +
                          fs::canonical(checkout() / "session").string()),
              std::string::npos)
        << output;
    // Neither the build tool nor the probe for the build tools runs when nothing changed.
    EXPECT_EQ(fs::exists(calls()), c.buildToolCalled) << readFile(calls());
  }
  EXPECT_EQ(linesOf(builds()), 3u) << "the first build, the changed source and the lost program";
}

TEST_F(CheckoutLauncherTest, ASecondLauncherWaitsForTheBuildRunningAndDoesNotBuildAgain) {
  ASSERT_EQ(::mkfifo((checkout() / "gate").c_str(), 0600), 0);
  auto startInBackground = [&](const std::string& name) {
    runShellCommand("(" + launch(name) + " >" + shellWord(dir_.path() / (name + ".txt")) +
                    " 2>&1; echo $? >" + shellWord(dir_.path() / (name + ".status")) +
                    ") </dev/null >/dev/null 2>&1 &");
  };
  startInBackground("first");
  ASSERT_TRUE(eventually([&] { return fs::exists(checkout() / "building"); }));
  startInBackground("second");
  const fs::path secondOutput = dir_.path() / "second.txt";
  ASSERT_TRUE(eventually([&] {
    return readFile(secondOutput).find("waiting") != std::string::npos;
  })) << readFile(secondOutput);
  EXPECT_EQ(readFile(secondOutput), "vanto: another build of the kit is running in " +
                                        (checkout() / "build").string() +
                                        "; waiting for it to end\n");

  int gate = ::open((checkout() / "gate").c_str(), O_WRONLY);
  ASSERT_GE(gate, 0);
  ASSERT_EQ(::write(gate, "go\n", 3), 3);
  ::close(gate);
  for (const char* name : {"first", "second"}) {
    SCOPED_TRACE(name);
    const fs::path status = dir_.path() / (std::string(name) + ".status");
    ASSERT_TRUE(eventually([&] { return linesOf(status) == 1; }));
    EXPECT_EQ(readFile(status), "0\n") << readFile(dir_.path() / (std::string(name) + ".txt"));
    EXPECT_NE(readFile(dir_.path() / (std::string(name) + ".txt")).find("stand-in one [] in "),
              std::string::npos);
  }
  EXPECT_EQ(linesOf(builds()), 1u);
}

TEST_F(CheckoutLauncherTest, HelpFitsTheScreenAndNamesTheManualBeforeInstalling) {
  auto [status, output] = runShellCommand(launch("--help"));
  EXPECT_EQ(status, 0);
  EXPECT_NE(output.find("man ./docs/vanto.1"), std::string::npos) << output;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The launcher installed as it would be: bin/vanto, the programs in libexec/vanto (stand-ins
// that say how they were started) and the manual page in share/man.
class InstalledLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (vanto::e2e::programsAreSanitized()) GTEST_SKIP() << kStandInsOnly;
    // The unprivileged user runs the launcher from here.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    fs::create_directories(dir_.path() / "bin");
    fs::copy_file(VANTO_LAUNCHER, launcher());
    for (const char* program : {"menu", "restate", "ideagen"}) {
      fs::path standInProgram = dir_.path() / "libexec/vanto" / program;
      writeFile(standInProgram, "#!/bin/sh\necho \"" + std::string(program) + " [$*]\"\n");
      fs::permissions(standInProgram,
                      fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    }
    writeFile(manual(), ".TH VANTO 1\n");
  }

  fs::path launcher() const { return dir_.path() / "bin/vanto"; }
  fs::path manual() const { return dir_.path() / "share/man/man1/vanto.1"; }
  fs::path defaultSession() const { return dir_.path() / "data/vanto"; }

  vanto::test_support::CommandResult launch(const std::string& arguments,
                                            const std::string& prefix = "") const {
    return runShellCommand("cd " + shellWord(dir_.path()) +
                           " && XDG_DATA_HOME=" + shellWord(dir_.path() / "data") + " " + prefix +
                           shellWord(launcher()) + " " + arguments);
  }

  TempDir dir_;
};

TEST_F(InstalledLauncherTest, ACommandGoesToTheMenuWithTheSessionFolderItWouldOpen) {
  fs::create_directories(dir_.path() / "search");
  fs::permissions(dir_.path() / "search", fs::perms::owner_all);
  struct Case {
    std::string arguments;
    std::string menuStarted;
  };
  const std::string session = "--session " + defaultSession().string();
  const Case cases[] = {
      {"search two words", "menu [search " + session + " two words]\n"},
      {"export --format csv --session /elsewhere",
       "menu [export --format csv --session /elsewhere]\n"},
      {"export --session=/elsewhere --all", "menu [export --session=/elsewhere --all]\n"},
      {"help", "menu [help " + session + "]\n"},
      // A session folder named like a command, and the menu started in it.
      {"./search", "menu []\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    auto [status, output] = launch(c.arguments);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, c.menuStarted);
  }
  EXPECT_FALSE(fs::exists(defaultSession())) << "a command makes no session folder";
  EXPECT_TRUE(fs::is_symlink(dir_.path() / "search/menu"));
}

TEST_F(InstalledLauncherTest, HelpFitsTheScreenAndNamesTheInstalledManual) {
  auto [status, output] = launch("-h");
  EXPECT_EQ(status, 0);
  EXPECT_NE(output.find("man " + manual().string() + "\n"), std::string::npos) << output;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(InstalledLauncherTest, ASessionFolderItCannotWriteIsRefusedInItsOwnWords) {
  auto prefix = commandPrefixBoundByPermissions();
  if (!prefix) GTEST_SKIP() << kNoUserToBecome;
  std::string asUser;
  for (const auto& word : *prefix) asUser += shellWord(word) + " ";

  const fs::path readOnly = dir_.path() / "read-only";
  fs::create_directory(readOnly);
  ASSERT_TRUE(giveToBoundUser(readOnly));
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  // A folder to make inside one that the user may not write to.
  const fs::path locked = dir_.path() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);

  struct Case {
    fs::path session;
    std::string message;
  };
  const Case cases[] = {
      {readOnly, "vanto: the session folder " + readOnly.string() +
                     " is read-only; make it writable (chmod u+wx) or name another\n"},
      {locked / "new", "vanto: cannot make the session folder " + (locked / "new").string() +
                           ": Permission denied\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.session);
    auto [status, output] = launch(shellWord(c.session), asUser);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(output, c.message);
  }
  EXPECT_TRUE(fs::is_empty(readOnly));
  EXPECT_TRUE(fs::is_empty(locked));
}

}  // namespace
