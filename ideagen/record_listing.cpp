#include "record_listing.h"

#include <algorithm>
#include <array>
#include <string>

#include "files/record_file.h"
#include "ideagen_colours.h"
#include "text/printable_text.h"

namespace vanto {

namespace {

struct ListingStyle {
  RecordFile file;
  std::string_view indent;
  std::string_view heading;
};

constexpr std::array kListingStyles{
    ListingStyle{RecordFile::Responses, "   ", "Your responses "},
    ListingStyle{RecordFile::Ideas, "    ", "your ideas: "},
    ListingStyle{RecordFile::Suggestions, "   ", "My ideas : "},
};

constexpr std::string_view kRecordIndent = "    ";

// Only the most recent records are listed; an ideas counter of 1 means none stored yet.
constexpr long kRecentRecords = 3;
constexpr long kNoIdeasYet = 1;

const ListingStyle& styleOf(RecordFile file) {
  for (const ListingStyle& style : kListingStyles) {
    if (style.file == file) return style;
  }
  return kListingStyles.front();  // unreachable: every RecordFile has a row
}

// Does the line ends of lines that scroll out of the window before the listing ends: only the
// line ends of such lines leave a trace on the screen. Past the window's height plus the rows
// below the cursor, more line ends only scroll blank rows into blank rows.
void endHiddenLines(TextScreen& screen, long lines) {
  const long windowHeight = screen.windowBottom() - screen.windowTop() + 1;
  const long rowsBelow = screen.windowBottom() - screen.cursor().row;
  for (long line = 0; line < std::min(lines, windowHeight + rowsBelow); ++line) screen.writeLine();
}

}  // namespace

void listRecentRecords(TextScreen& screen, RecordFile file, long counter) {
  const ListingStyle& style = styleOf(file);
  screen.setColours(kReviewColours);
  screen.write(style.indent);
  screen.setColours(kListingHeadingColours);
  screen.writeLine(style.heading);
  screen.setColours(kReviewColours);

  // The file is opened even when nothing is to be read, so a missing one is created all the same.
  OpenRecordFile open(file);
  if (!(file == RecordFile::Ideas && counter == kNoIdeasYet)) {
    long recordNumber = counter > kRecentRecords + 1 ? counter - kRecentRecords : 1;
    open.checkRecordNumber(recordNumber);
    const long lastRecord = open.completeRecords();
    const long windowHeight = screen.windowBottom() - screen.windowTop() + 1;
    // Each line takes one row and one line end, and the heading's line end has left the cursor
    // in the window. So a line followed by a window's height of lines, itself included, has
    // scrolled out by the end: its record need not be read, and the listing costs what it leaves
    // on the screen, not the file's length.
    if (const long hidden = lastRecord - recordNumber + 2 - windowHeight; hidden > 0) {
      endHiddenLines(screen, hidden);
      recordNumber += hidden;
    }
    Record record;
    for (; recordNumber <= lastRecord && open.readRecord(recordNumber, record); ++recordNumber) {
      screen.write(kRecordIndent);
      // A stray control byte in a file must not move the cursor or change the terminal. A
      // record with characters of several bytes still fills the line's 60 cells.
      TextEncoding encoding = screen.textEncoding();
      screen.writeLine(
          inColumns(printableText(std::string_view(record.data(), record.size()), encoding),
                    kRecordLength, encoding));
    }
  }
  open.close();
}

}  // namespace vanto
