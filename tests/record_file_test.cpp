#include "files/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "record_bytes.h"
#include "record_listing.h"
#include "resource_limit.h"
#include "scripted_terminal.h"
#include "temp_dir.h"
#include "text/failure.h"
#include "trimmed.h"
#include "unprivileged_user.h"
#include "white_on_blue.h"

namespace vanto {
namespace {

using namespace test_support;

const Attribute kRecordColours = Attribute::of(15, 4, false);
const Attribute kHeadingColours = Attribute::of(14, 1, false);
constexpr int kListTop = 8;
constexpr int kListBottom = 21;

// Records "record 1" to "record n", as an earlier run would have left them.
std::string recordsUpTo(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += record("record " + std::to_string(i));
  return bytes;
}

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
  std::string row(int r) const { return screen.image().rowText(r); }
  std::string trimmedRow(int r) const { return trimmed(row(r)); }
  Attribute attributeAt(Position p) const { return screen.image().at(p).attribute; }
  void startListing() {
    screen.resetWindow();
    screen.setColours({15, 4});
    screen.clearWindow();
    screen.setWindow(kListTop, kListBottom);
  }
  TempDir dir;
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "ideagen"};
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
    storeRecord(RecordFile::Responses, 1, c.text, screen.textEncoding());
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

TEST_F(RecordFileTest, AUtf8ListingShowsTheCharactersAndFillsItsSixtyCells) {
  terminal.speakUtf8();
  dir.write("i", record("caf\xc3\xa9 \xe2\x82\xac") + record("\xe4\xb8\xad\xff"));
  screen.setWindow(kListTop, kListBottom);
  listRecentRecords(screen, RecordFile::Ideas, 2);
  EXPECT_EQ(trimmedRow(kListTop + 1), "    caf\xc3\xa9 \xe2\x82\xac");
  EXPECT_EQ(trimmedRow(kListTop + 2), "    ??");
  // Drawn on the start-up colours, the red of each record line ends at column 64 as ever.
  for (int r : {kListTop + 1, kListTop + 2}) {
    EXPECT_EQ(attributeAt({r, 64}), kRecordColours);
    EXPECT_EQ(attributeAt({r, 65}), Attribute{});
  }
}

TEST_F(RecordFileTest, EachFileHasItsOwnNameAndIsClosedAfterTheStore) {
  const int before = openDescriptors();
  storeRecord(RecordFile::Responses, 1, "response", screen.textEncoding());
  storeRecord(RecordFile::Ideas, 1, "idea", screen.textEncoding());
  storeRecord(RecordFile::Suggestions, 1, "suggestion", screen.textEncoding());
  EXPECT_EQ(dir.read("y"), record("response"));
  EXPECT_EQ(dir.read("i"), record("idea"));
  EXPECT_EQ(dir.read("c"), record("suggestion"));
  EXPECT_EQ(openDescriptors(), before);
}

TEST_F(RecordFileTest, StoringOverAnExistingRecordReplacesOnlyItsBytes) {
  dir.write("c", recordsUpTo(10));
  storeRecord(RecordFile::Suggestions, 3, "new third", screen.textEncoding());
  std::string expected = recordsUpTo(10).replace(120, 60, record("new third"));
  EXPECT_EQ(dir.read("c"), expected);
}

TEST_F(RecordFileTest, RecordsPastNumber32767FollowOnWithoutAGap) {
  constexpr long kLastShortNumber = 32767;
  dir.write("i", std::string(static_cast<std::size_t>(kLastShortNumber) * kRecordLength, 'o'));
  storeRecord(RecordFile::Ideas, kLastShortNumber + 1, "one more", screen.textEncoding());
  std::string bytes = dir.read("i");
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kLastShortNumber + 1) * kRecordLength);
  EXPECT_EQ(bytes.substr(bytes.size() - kRecordLength), record("one more"));
  EXPECT_EQ(bytes[bytes.size() - kRecordLength - 1], 'o');
}

TEST_F(RecordFileTest, ListsTheHeadingAndTheRecentRecordsToTheEndOfTheFile) {
  struct Case {
    const char* name;
    RecordFile file;
    long counter;
    int recordsInFile;  // -1: no file
    std::string heading;
    int firstShown;
    int lastShown;  // 0: none
  };
  const Case cases[] = {
      {"ideas at 1 over an earlier run", RecordFile::Ideas, 1, 10, "    your ideas: ", 0, 0},
      {"ideas at 1, missing file", RecordFile::Ideas, 1, -1, "    your ideas: ", 0, 0},
      {"ideas at 3 over an earlier run", RecordFile::Ideas, 3, 10, "    your ideas: ", 1, 10},
      {"ideas at 7", RecordFile::Ideas, 7, 6, "    your ideas: ", 4, 6},
      {"responses at 9 over 8", RecordFile::Responses, 9, 8, "   Your responses ", 6, 8},
      {"responses at 5, missing file", RecordFile::Responses, 5, -1, "   Your responses ", 0, 0},
      {"suggestions at 6 over 5", RecordFile::Suggestions, 6, 5, "   My ideas : ", 3, 5},
  };
  const std::map<RecordFile, std::string> names{
      {RecordFile::Ideas, "i"}, {RecordFile::Responses, "y"}, {RecordFile::Suggestions, "c"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string& name = names.at(c.file);
    std::filesystem::remove(dir.path() / name);
    if (c.recordsInFile >= 0) dir.write(name, recordsUpTo(c.recordsInFile));
    startListing();

    listRecentRecords(screen, c.file, c.counter);

    EXPECT_EQ(trimmedRow(kListTop), c.heading.substr(0, c.heading.size() - 1));
    const std::size_t indent = c.heading.find_first_not_of(' ');
    EXPECT_EQ(attributeAt({kListTop, 1}), kRecordColours);
    EXPECT_EQ(attributeAt({kListTop, static_cast<int>(indent) + 1}), kHeadingColours);
    EXPECT_EQ(attributeAt({kListTop, static_cast<int>(c.heading.size())}), kHeadingColours);
    int r = kListTop + 1;
    for (int n = c.firstShown; c.lastShown > 0 && n <= c.lastShown; ++n, ++r) {
      EXPECT_EQ(row(r), "    " + record("record " + std::to_string(n)) + "                ");
    }
    EXPECT_EQ(trimmedRow(r), "") << "nothing after the last record";
    EXPECT_EQ(screen.cursor(), (Position{r, 1}));
    EXPECT_EQ(screen.currentAttribute(), kRecordColours);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << "a missing file is created";
  }
}

TEST_F(RecordFileTest, RecordLineIsRedFromColumnOneToSixtyFour) {
  dir.write("y", recordsUpTo(4));
  startListing();
  screen.setColours({15, 1});
  screen.clearWindow();
  listRecentRecords(screen, RecordFile::Responses, 5);
  const int line = kListTop + 1;
  EXPECT_EQ(attributeAt({line, 1}), kRecordColours);
  EXPECT_EQ(attributeAt({line, 64}), kRecordColours);
  EXPECT_EQ(attributeAt({line, 65}), kWhiteOnBlue);
}

TEST_F(RecordFileTest, AShortTailIsNotListed) {
  dir.write("y", recordsUpTo(4) + "half a record");
  startListing();
  listRecentRecords(screen, RecordFile::Responses, 5);
  EXPECT_EQ(trimmedRow(kListTop + 3), "    record 4");
  EXPECT_EQ(trimmedRow(kListTop + 4), "");
}

TEST_F(RecordFileTest, ListingScrollsTheWindowAndNothingElse) {
  dir.write("i", recordsUpTo(20));
  startListing();
  screen.resetWindow();
  screen.moveCursor({kListBottom + 1, 1});
  screen.write("below the window");
  screen.setWindow(kListTop, kListBottom);
  listRecentRecords(screen, RecordFile::Ideas, 2);
  // The last line end scrolls too, so the bottom row is left blank for what follows.
  EXPECT_EQ(trimmedRow(kListTop), "    record 8");
  EXPECT_EQ(trimmedRow(kListBottom - 1), "    record 20");
  EXPECT_EQ(trimmedRow(kListBottom), "");
  EXPECT_EQ(trimmedRow(kListBottom + 1), "below the window");
}

// The listing reads only the records that stay on the screen; what it leaves there must be what
// writing every record would leave, whatever the window, the cursor and the rows under it.
TEST_F(RecordFileTest, ListingALongFileLeavesWhatWritingEveryRecordWould) {
  struct Case {
    const char* name;
    int top;
    int bottom;
    int cursorRow;  // inside the window, or 25 below it
    int records;
  };
  const Case cases[] = {
      {"fills the window but for one row", kListTop, kListBottom, kListTop, 13},
      {"fills the window", kListTop, kListBottom, kListTop, 14},
      {"scrolls by one", kListTop, kListBottom, kListTop, 15},
      {"many windows long", kListTop, kListBottom, kListTop, 1000},
      {"from the window's middle", kListTop, kListBottom, 15, 40},
      {"from its bottom row", kListTop, kListBottom, kListBottom, 40},
      {"from row 25 below the window", kListTop, kListBottom, kScreenRows, 40},
      {"a window of one row", 10, 10, 10, 40},
      {"a window of two rows", 10, 11, 11, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    for (int n = 1; n <= c.records; ++n) bytes += record("record " + std::to_string(n));
    dir.write("y", bytes);
    auto prepare = [&](TextScreen& on) {
      on.resetWindow();
      on.setColours({15, 1});
      on.clearWindow();
      // Text that outlasts a record line beyond its column 64 unless a scroll removes it.
      for (int r = 1; r <= kScreenRows; ++r) {
        on.moveCursor({r, 1});
        on.write(std::string(80, static_cast<char>('a' + r % 26)));
      }
      on.setWindow(c.top, c.bottom);
      on.setColours({15, 4});
      on.moveCursor({c.cursorRow, 1});
    };
    prepare(screen);
    listRecentRecords(screen, RecordFile::Responses, 1);

    ScriptedTerminal everyTerminal;
    TextScreen every{everyTerminal, "ideagen"};
    prepare(every);
    every.write("   ");
    every.setColours({14, 1});
    every.writeLine("Your responses ");
    every.setColours({15, 4});
    for (int n = 1; n <= c.records; ++n) {
      every.write("    ");
      every.writeLine(record("record " + std::to_string(n)));
    }
    for (int r = 1; r <= kScreenRows; ++r) {
      EXPECT_EQ(row(r), every.image().rowText(r)) << "row " << r;
      for (int column = 1; column <= kScreenColumns; ++column) {
        ASSERT_EQ(attributeAt({r, column}), every.image().at({r, column}).attribute)
            << "row " << r << ", column " << column;
      }
    }
    EXPECT_EQ(screen.cursor(), every.cursor());
  }
}

TEST_F(RecordFileTest, UnprintableBytesAreListedAsStandInsAndLeftInTheFile) {
  const std::string raw = record("a\x1b[2Jb\x07\tc\x7f\xe9z");
  dir.write("c", raw);
  startListing();
  listRecentRecords(screen, RecordFile::Suggestions, 2);
  EXPECT_EQ(trimmedRow(kListTop + 1), "    a?[2Jb??c??z");
  EXPECT_EQ(dir.read("c"), raw);
}

TEST_F(RecordFileTest, AReadOnlyFileIsListedButRefusesAStore) {
  namespace fs = std::filesystem;
  dir.write("i", recordsUpTo(2));
  fs::permissions(dir.path() / "i",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir.path(),
                  fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                      fs::perms::others_exec,
                  fs::perm_options::add);
  // Root may write into any file, so the file's mode is tried as an ordinary user, in a child.
  std::optional<std::string> seen = test_support::runBoundByPermissions([&] {
    startListing();
    listRecentRecords(screen, RecordFile::Ideas, 3);
    std::string listed = trimmedRow(kListTop + 2);
    return listed + "\n" +
           outcomeOf([&] { storeRecord(RecordFile::Ideas, 3, "x", screen.textEncoding()); });
  });
  ASSERT_TRUE(seen) << "the part as an unprivileged user did not run";
  EXPECT_EQ(*seen, "    record 2\nfailed Path/File access error");
  EXPECT_EQ(dir.read("i"), recordsUpTo(2));
}

TEST(RecordFileFailureTest, FileSystemFailuresThrowTheirConditionNamingTheFile) {
  using Operation = std::function<void(TextScreen&, const TempDir&)>;
  struct Case {
    const char* name;
    Operation operation;
    std::string errorText;
    std::string file = "y";
  };
  const Case cases[] = {
      {"folder gone",
       [](TextScreen& screen, const TempDir& dir) {
         std::filesystem::remove(dir.path());
         storeRecord(RecordFile::Responses, 1, "x", screen.textEncoding());
       },
       "Path not found"},
      {"folder in place of the file",
       [](TextScreen& screen, const TempDir& dir) {
         std::filesystem::create_directory(dir.path() / "y");
         storeRecord(RecordFile::Responses, 1, "x", screen.textEncoding());
       },
       "Path/File access error"},
      {"listing a folder in place of the file",
       [](TextScreen& screen, const TempDir& dir) {
         std::filesystem::create_directory(dir.path() / "c");
         listRecentRecords(screen, RecordFile::Suggestions, 2);
       },
       "Path/File access error", "c"},
      {"a second name of a file elsewhere",
       [](TextScreen& screen, const TempDir& dir) {
         dir.write("elsewhere", record("first"));
         std::filesystem::create_hard_link(dir.path() / "elsewhere", dir.path() / "y");
         storeRecord(RecordFile::Responses, 1, "x", screen.textEncoding());
       },
       "Path/File access error"},
      {"room for half a record",
       [](TextScreen& screen, const TempDir& dir) {
         dir.write("y", record("first"));
         ResourceLimit limit(RLIMIT_FSIZE, 90);
         storeRecord(RecordFile::Responses, 2, "second", screen.textEncoding());
       },
       "Disk full"},
      {"no room at all",
       [](TextScreen& screen, const TempDir& dir) {
         dir.write("y", record("first"));
         ResourceLimit limit(RLIMIT_FSIZE, 60);
         storeRecord(RecordFile::Responses, 2, "second", screen.textEncoding());
       },
       "Disk full"},
      {"no free descriptor",
       [](TextScreen& screen, const TempDir&) {
         ResourceLimit limit(RLIMIT_NOFILE, static_cast<rlim_t>(nextDescriptor()));
         storeRecord(RecordFile::Ideas, 1, "x", screen.textEncoding());
       },
       "Too many files", "i"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ScriptedTerminal terminal;
    TextScreen screen{terminal, "ideagen"};
    const int before = openDescriptors();
    std::string concerns;
    EXPECT_EQ(outcomeOf([&] {
                try {
                  c.operation(screen, dir);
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
