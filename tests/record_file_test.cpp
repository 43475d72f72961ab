#include "files/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "record_bytes.h"
#include "resource_limit.h"
#include "scripted_terminal.h"
#include "temp_dir.h"
#include "text/failure.h"

namespace vanto {
namespace {

using namespace test_support;

int openDescriptors() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                        std::filesystem::directory_iterator{}));
}

// The lowest descriptor number that an open would get now.
int nextDescriptor() {
  int fd = ::open("/dev/null", O_RDONLY);
  ::close(fd);
  return fd;
}

class RecordFileTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(RecordFileTest, StoresTheTextCutOrPaddedToSixtyBytesInANewFile) {
  struct Case {
    std::string text;
    std::string stored;
  };
  const std::string long75 = std::string(60, 'a') + std::string(15, 'b');
  const Case cases[] = {
      {std::string(59, 'x'), std::string(59, 'x') + " "},
      {std::string(60, 'x'), std::string(60, 'x')},
      {long75, std::string(60, 'a')},
      {"", std::string(60, ' ')},
      {"\x01\xff raw", record("\x01\xff raw")},  // bytes go in unconverted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    std::filesystem::remove(dir.path() / "y");
    storeRecord(RecordFile::Responses, 1, c.text, TextEncoding::Bytes);
    EXPECT_EQ(dir.read("y"), c.stored);
  }
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(std::filesystem::status(dir.path() / "y").permissions(),
            static_cast<std::filesystem::perms>(0644 & ~mask));
}

// In UTF-8 a record never ends inside a character: one that would cross byte 60 is left out
// whole and its bytes are blanks. As bytes (the C locale) the cut falls at byte 60 as ever.
TEST_F(RecordFileTest, AUtf8RecordEndsBeforeACharacterThatWouldCrossItsEnd) {
  struct Case {
    const char* name;
    bool utf8;
    std::string text;
    std::string stored;
  };
  const std::string accented59 = std::string(59, 'x') + "\xc3\xa9";
  const std::string euro58 = std::string(58, 'x') + "\xe2\x82\xac";
  const std::string accented58 = std::string(58, 'x') + "\xc3\xa9";
  const Case cases[] = {
      {"two-byte character across the end", true, accented59, std::string(59, 'x') + " "},
      {"three-byte character across the end", true, euro58, std::string(58, 'x') + "  "},
      {"character ending at byte 60", true, accented58, accented58},
      {"as bytes, cut at byte 60", false, accented59, accented59.substr(0, 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.path() / "i");
    storeRecord(RecordFile::Ideas, 1, c.text, c.utf8 ? TextEncoding::Utf8 : TextEncoding::Bytes);
    EXPECT_EQ(dir.read("i"), c.stored);
  }
}

TEST_F(RecordFileTest, EachFileHasItsOwnNameAndIsClosedAfterTheStore) {
  const int before = openDescriptors();
  storeRecord(RecordFile::Responses, 1, "response", TextEncoding::Bytes);
  storeRecord(RecordFile::Ideas, 1, "idea", TextEncoding::Bytes);
  storeRecord(RecordFile::Suggestions, 1, "suggestion", TextEncoding::Bytes);
  EXPECT_EQ(dir.read("y"), record("response"));
  EXPECT_EQ(dir.read("i"), record("idea"));
  EXPECT_EQ(dir.read("c"), record("suggestion"));
  EXPECT_EQ(openDescriptors(), before);
}

TEST_F(RecordFileTest, StoringOverAnExistingRecordReplacesOnlyItsBytes) {
  dir.write("c", recordsUpTo(10));
  storeRecord(RecordFile::Suggestions, 3, "new third", TextEncoding::Bytes);
  std::string expected = recordsUpTo(10).replace(120, 60, record("new third"));
  EXPECT_EQ(dir.read("c"), expected);
}

TEST_F(RecordFileTest, RecordsPastNumber32767FollowOnWithoutAGap) {
  constexpr long kLastShortNumber = 32767;
  dir.write("i", std::string(static_cast<std::size_t>(kLastShortNumber) * kRecordLength, 'o'));
  storeRecord(RecordFile::Ideas, kLastShortNumber + 1, "one more", TextEncoding::Bytes);
  std::string bytes = dir.read("i");
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kLastShortNumber + 1) * kRecordLength);
  EXPECT_EQ(bytes.substr(bytes.size() - kRecordLength), record("one more"));
  EXPECT_EQ(bytes[bytes.size() - kRecordLength - 1], 'o');
}

TEST(RecordFileFailureTest, FileSystemFailuresThrowTheirConditionNamingTheFile) {
  using Operation = std::function<void(const TempDir&)>;
  struct Case {
    const char* name;
    Operation operation;
    std::string errorText;
    std::string file = "y";
  };
  const Case cases[] = {
      {"folder gone",
       [](const TempDir& dir) {
         std::filesystem::remove(dir.path());
         storeRecord(RecordFile::Responses, 1, "x", TextEncoding::Bytes);
       },
       "Path not found"},
      {"folder in place of the file",
       [](const TempDir& dir) {
         std::filesystem::create_directory(dir.path() / "y");
         storeRecord(RecordFile::Responses, 1, "x", TextEncoding::Bytes);
       },
       "Path/File access error"},
      {"a second name of a file elsewhere",
       [](const TempDir& dir) {
         dir.write("elsewhere", record("first"));
         std::filesystem::create_hard_link(dir.path() / "elsewhere", dir.path() / "y");
         storeRecord(RecordFile::Responses, 1, "x", TextEncoding::Bytes);
       },
       "Path/File access error"},
      {"room for half a record",
       [](const TempDir& dir) {
         dir.write("y", record("first"));
         ResourceLimit limit(RLIMIT_FSIZE, 90);
         storeRecord(RecordFile::Responses, 2, "second", TextEncoding::Bytes);
       },
       "Disk full"},
      {"no room at all",
       [](const TempDir& dir) {
         dir.write("y", record("first"));
         ResourceLimit limit(RLIMIT_FSIZE, 60);
         storeRecord(RecordFile::Responses, 2, "second", TextEncoding::Bytes);
       },
       "Disk full"},
      {"no free descriptor",
       [](const TempDir&) {
         ResourceLimit limit(RLIMIT_NOFILE, static_cast<rlim_t>(nextDescriptor()));
         storeRecord(RecordFile::Ideas, 1, "x", TextEncoding::Bytes);
       },
       "Too many files", "i"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const int before = openDescriptors();
    std::string concerns;
    EXPECT_EQ(outcomeOf([&] {
                try {
                  c.operation(dir);
                } catch (const Failure& failure) {
                  concerns = failure.concerns();
                  throw;
                }
              }),
              "failed " + c.errorText);
    EXPECT_EQ(concerns, c.file) << "the failure names its file";
    EXPECT_EQ(openDescriptors(), before) << "the file must be closed";
  }
}

}  // namespace
}  // namespace vanto
