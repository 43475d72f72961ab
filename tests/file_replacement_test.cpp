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
#include "temp_dir.h"
#include "text/failure.h"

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

// The failure an operation threw, or nothing when it returned.
std::optional<Failure> failureOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Failure& failure) {
    return failure;
  }
  return std::nullopt;
}

TEST(FileReplacement, ReplacesTheWholeFileOrLeavesTheOldOneWhole) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> prepare;
    std::optional<ErrorCode> failure;
    std::vector<std::string> namesAfter;
  };
  const Case cases[] = {
      {"a new file", [](const TempDir&) {}, std::nullopt, {"f"}},
      {"an old file", [](const TempDir& d) { d.write("f", kOld); }, std::nullopt, {"f"}},
      {"a second name of a file elsewhere, replaced by a file of its own",
       [](const TempDir& d) {
         d.write("elsewhere", kOld);
         fs::create_hard_link(d.path() / "elsewhere", d.path() / "f");
       },
       std::nullopt,
       {"elsewhere", "f"}},
      {"no room for the new contents",
       [](const TempDir& d) { d.write("f", kOld); },
       ErrorCode::DiskFull,
       {"f"}},
      {"a folder in the file's place",
       [](const TempDir& d) { fs::create_directory(d.path() / "f"); },
       ErrorCode::PathFileAccessError,
       {"f"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.prepare(dir);
    const fs::path file = dir.path() / "f";
    std::optional<Failure> failure = failureOf([&] {
      std::optional<ResourceLimit> limit;
      if (c.failure == ErrorCode::DiskFull) limit.emplace(RLIMIT_FSIZE, kNew.size() - 1);
      replaceFile(file, kNew);
    });
    ASSERT_EQ(failure.has_value(), c.failure.has_value());
    if (failure) {
      EXPECT_EQ(failure->code(), *c.failure);
      EXPECT_EQ(failure->concerns(), file.string());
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
    std::optional<ErrorCode> failure;
    std::vector<std::string> namesAfter;
  };
  const Case cases[] = {
      {"a free name", [](const TempDir&) {}, true, std::nullopt, {"f"}},
      {"a file there", [](const TempDir& d) { d.write("f", kOld); }, false, std::nullopt, {"f"}},
      {"a dangling link there",
       [](const TempDir& d) { fs::create_symlink(d.path() / "nowhere", d.path() / "f"); },
       false,
       std::nullopt,
       {"f"}},
      {"no room for the contents", [](const TempDir&) {}, false, ErrorCode::DiskFull, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.prepare(dir);
    const std::string before = fs::is_regular_file(dir.path() / "f") ? dir.read("f") : "";
    bool created = false;
    std::optional<Failure> failure = failureOf([&] {
      std::optional<ResourceLimit> limit;
      if (c.failure == ErrorCode::DiskFull) limit.emplace(RLIMIT_FSIZE, kNew.size() - 1);
      created = createFile(dir.path() / "f", kNew);
    });
    EXPECT_EQ(created, c.created);
    EXPECT_EQ(failure ? std::optional(failure->code()) : std::nullopt, c.failure);
    if (fs::is_regular_file(dir.path() / "f")) {
      EXPECT_EQ(dir.read("f"), c.created ? std::string(kNew) : before);
    }
    EXPECT_EQ(namesIn(dir.path()), c.namesAfter);
    EXPECT_FALSE(anyEndingSignalHeld());
  }
}

}  // namespace
}  // namespace vanto
