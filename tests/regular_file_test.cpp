#include "files/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "temp_dir.h"

namespace vanto {
namespace {

using test_support::TempDir;
namespace fs = std::filesystem;

constexpr std::string_view kOutsideBytes = "the outside file, never to be touched\n";

// What the open finds in place of "f"; an outside file sits beside it as a link's target.
struct OddFile {
  const char* what;
  std::function<void(const fs::path& folder)> make;
  int flags;
  int error;  // 0 when the open must succeed
};

TEST(RegularFileTest, OpensOnlyARegularFileStandingThereItself) {
  const OddFile cases[] = {
      {"a regular file, read", [](const fs::path& d) { test_support::writeFile(d / "f", "x"); },
       O_RDONLY, 0},
      {"a missing file, created", [](const fs::path&) {}, O_RDWR | O_CREAT, 0},
      {"a missing file, not created", [](const fs::path&) {}, O_RDONLY, ENOENT},
      {"a link to a file outside",
       [](const fs::path& d) { fs::create_symlink(d / "outside", d / "f"); }, O_RDWR | O_CREAT,
       kNotRegularFile},
      {"a dangling link, never created through",
       [](const fs::path& d) { fs::create_symlink(d / "nowhere", d / "f"); }, O_RDWR | O_CREAT,
       kNotRegularFile},
      {"a FIFO read with no writer",
       [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "f").c_str(), 0600), 0); }, O_RDONLY,
       kNotRegularFile},
      {"a FIFO written with no reader",
       [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "f").c_str(), 0600), 0); }, O_WRONLY,
       kNotRegularFile},
      {"a FIFO opened both ways",
       [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "f").c_str(), 0600), 0); }, O_RDWR | O_CREAT,
       kNotRegularFile},
      {"a folder, written", [](const fs::path& d) { fs::create_directory(d / "f"); },
       O_RDWR | O_CREAT, kNotRegularFile},
      {"a link to a device", [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "f"); },
       O_RDONLY, kNotRegularFile},
      {"a folder", [](const fs::path& d) { fs::create_directory(d / "f"); }, O_RDONLY,
       kNotRegularFile},
      {"a second name of the file outside, written",
       [](const fs::path& d) { fs::create_hard_link(d / "outside", d / "f"); }, O_RDWR | O_CREAT,
       kNotRegularFile},
      {"a second name of the file outside, read",
       [](const fs::path& d) { fs::create_hard_link(d / "outside", d / "f"); }, O_RDONLY,
       kNotRegularFile},
  };
  for (const OddFile& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write("outside", kOutsideBytes);
    c.make(dir.path());
    // A FIFO that blocked the open would hang the test here rather than fail it.
    OpenedFile opened = openRegularFile(dir.path() / "f", c.flags);
    EXPECT_EQ(opened.error, c.error);
    EXPECT_EQ(opened.file.isOpen(), c.error == 0);
    EXPECT_EQ(dir.read("outside"), kOutsideBytes);
    EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
  }
}

TEST(RegularFileTest, TheFileClosesWithItsOwner) {
  TempDir dir;
  dir.write("f", "x");
  int fd = -1;
  {
    OpenedFile opened = openRegularFile(dir.path() / "f", O_RDONLY);
    fd = opened.file.get();
    ASSERT_GE(fd, 0);
    FileDescriptor moved = std::move(opened.file);
    EXPECT_FALSE(opened.file.isOpen());
    EXPECT_EQ(::fcntl(fd, F_GETFD), FD_CLOEXEC) << "a program started later inherits nothing";
  }
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the descriptor outlived its owner";
}

}  // namespace
}  // namespace vanto
