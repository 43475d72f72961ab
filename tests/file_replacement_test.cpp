#include "files/file_replacement.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "resource_limit.h"
#include "scripted_terminal.h"
#include "temp_dir.h"

namespace vanto {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

constexpr std::string_view kOld = "the old contents, whole\n";
constexpr std::string_view kNew = "the new contents\n";

// The names in the folder, to tell that no temporary or half-made file was left.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

bool anyEndingSignalHeld() {
  sigset_t mask;
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, SIGTERM) == 1 || sigismember(&mask, SIGHUP) == 1;
}

TEST(FileReplacement, ReplacesTheWholeFileOrLeavesTheOldOneWhole) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> prepare;
    std::string ended;  // as outcomeOf tells it
    std::vector<std::string> namesAfter;
  };
  const Case cases[] = {
      {"a new file", [](const TempDir&) {}, "returned", {"f"}},
      {"an old file", [](const TempDir& d) { d.write("f", kOld); }, "returned", {"f"}},
      {"a second name of a file elsewhere, replaced by a file of its own",
       [](const TempDir& d) {
         d.write("elsewhere", kOld);
         fs::create_hard_link(d.path() / "elsewhere", d.path() / "f");
       },
       "returned",
       {"elsewhere", "f"}},
      {"no room for the new contents",
       [](const TempDir& d) { d.write("f", kOld); },
       "failed Disk full",
       {"f"}},
      {"a folder in the file's place",
       [](const TempDir& d) { fs::create_directory(d.path() / "f"); },
       "failed Path/File access error",
       {"f"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.prepare(dir);
    const fs::path file = dir.path() / "f";
    const std::string ended = outcomeOf([&] {
      std::optional<ResourceLimit> limit;
      if (c.ended == "failed Disk full") limit.emplace(RLIMIT_FSIZE, kNew.size() - 1);
      replaceFile(file, kNew);
    });
    EXPECT_EQ(ended, c.ended);
    if (ended != "returned") {
      if (fs::is_regular_file(file)) {
        EXPECT_EQ(dir.read("f"), kOld);
      }
    } else {
      EXPECT_EQ(dir.read("f"), kNew);
      EXPECT_EQ(fs::hard_link_count(file), 1u);
    }
    EXPECT_EQ(namesIn(dir.path()), c.namesAfter);
    if (fs::exists(dir.path() / "elsewhere")) {
      EXPECT_EQ(dir.read("elsewhere"), kOld);
    }
    EXPECT_FALSE(anyEndingSignalHeld()) << "the signals are let through however it ended";
  }
}

TEST(FileReplacement, AReplacedFileKeepsItsPermissionBits) {
  TempDir dir;
  dir.write("f", kOld);
  fs::permissions(dir.path() / "f",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  replaceFile(dir.path() / "f", kNew);
  EXPECT_EQ(fs::status(dir.path() / "f").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(FileCreation, CreatesOnlyUnderAFreeNameAndNeverLeavesHalfAFile) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> prepare;
    bool created;
    std::string ended;  // as outcomeOf tells it
    std::vector<std::string> namesAfter;
  };
  const Case cases[] = {
      {"a free name", [](const TempDir&) {}, true, "returned", {"f"}},
      {"a file there", [](const TempDir& d) { d.write("f", kOld); }, false, "returned", {"f"}},
      {"a dangling link there",
       [](const TempDir& d) { fs::create_symlink(d.path() / "nowhere", d.path() / "f"); },
       false,
       "returned",
       {"f"}},
      {"no room for the contents", [](const TempDir&) {}, false, "failed Disk full", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.prepare(dir);
    const std::string before = fs::is_regular_file(dir.path() / "f") ? dir.read("f") : "";
    bool created = false;
    EXPECT_EQ(outcomeOf([&] {
                std::optional<ResourceLimit> limit;
                if (c.ended == "failed Disk full") limit.emplace(RLIMIT_FSIZE, kNew.size() - 1);
                created = createFile(dir.path() / "f", kNew);
              }),
              c.ended);
    EXPECT_EQ(created, c.created);
    if (fs::is_regular_file(dir.path() / "f")) {
      EXPECT_EQ(dir.read("f"), c.created ? std::string(kNew) : before);
    }
    EXPECT_EQ(namesIn(dir.path()), c.namesAfter);
    EXPECT_FALSE(anyEndingSignalHeld());
  }
}

}  // namespace
}  // namespace vanto
