#include "record_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "files/record_file.h"
#include "record_bytes.h"
#include "scripted_terminal.h"
#include "temp_dir.h"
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

class RecordListingTest : public ::testing::Test {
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

TEST_F(RecordListingTest, AUtf8ListingShowsTheCharactersAndFillsItsSixtyCells) {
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

TEST_F(RecordListingTest, ListsTheHeadingAndTheRecentRecordsToTheEndOfTheFile) {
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

TEST_F(RecordListingTest, RecordLineIsRedFromColumnOneToSixtyFour) {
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

TEST_F(RecordListingTest, AShortTailIsNotListed) {
  dir.write("y", recordsUpTo(4) + "half a record");
  startListing();
  listRecentRecords(screen, RecordFile::Responses, 5);
  EXPECT_EQ(trimmedRow(kListTop + 3), "    record 4");
  EXPECT_EQ(trimmedRow(kListTop + 4), "");
}

TEST_F(RecordListingTest, ListingScrollsTheWindowAndNothingElse) {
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
TEST_F(RecordListingTest, ListingALongFileLeavesWhatWritingEveryRecordWould) {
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

TEST_F(RecordListingTest, UnprintableBytesAreListedAsStandInsAndLeftInTheFile) {
  const std::string raw = record("a\x1b[2Jb\x07\tc\x7f\xe9z");
  dir.write("c", raw);
  startListing();
  listRecentRecords(screen, RecordFile::Suggestions, 2);
  EXPECT_EQ(trimmedRow(kListTop + 1), "    a?[2Jb??c??z");
  EXPECT_EQ(dir.read("c"), raw);
}

TEST_F(RecordListingTest, AReadOnlyFileIsListedButRefusesAStore) {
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

TEST_F(RecordListingTest, AFolderInPlaceOfTheFileFailsTheListing) {
  std::filesystem::create_directory(dir.path() / "c");
  EXPECT_EQ(outcomeOf([&] { listRecentRecords(screen, RecordFile::Suggestions, 2); }),
            "failed Path/File access error");
}

}  // namespace
}  // namespace vanto
