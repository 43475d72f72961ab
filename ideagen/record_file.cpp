#include "record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <string>

#include "files/file_descriptor.h"
#include "files/regular_file.h"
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

constexpr mode_t kNewFileMode = 0644;
constexpr off_t kRecordSize = static_cast<off_t>(kRecordLength);
constexpr long kLastRecordNumber = std::numeric_limits<off_t>::max() / kRecordSize;

const ListingStyle& styleOf(RecordFile file) {
  for (const ListingStyle& style : kListingStyles) {
    if (style.file == file) return style;
  }
  return kListingStyles.front();  // unreachable: every RecordFile has a row
}

ErrorCode errorOf(int error) {
  // Opening with O_CREAT gives ENOENT only when the folder meant to hold the file is missing.
  if (error == ENOENT) return ErrorCode::PathNotFound;
  return errorFromErrno(error);
}

bool isAccessRefusal(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

// The file of one operation, so that each store or listing opens and closes its own.
class OpenRecordFile {
 public:
  // Read-write, creating a missing file; a file that refuses that is opened write-only, and
  // failing that read-only, so that a file that may only be read can still be listed. Only a
  // regular file of that name is opened, never what a link points to.
  OpenRecordFile(TextScreen& screen, RecordFile file) : screen_(screen) {
    const std::string name(recordFileName(file));
    OpenedFile opened = openRegularFile(name, O_RDWR | O_CREAT, kNewFileMode);
    const int firstError = opened.error;
    if (isAccessRefusal(firstError)) {
      for (int mode : {O_WRONLY, O_RDONLY}) {
        if (!opened.file.isOpen()) opened = openRegularFile(name, mode);
      }
    }
    if (!opened.file.isOpen()) screen_.fatalError(errorOf(firstError));
    file_ = std::move(opened.file);
  }

  void writeRecord(long recordNumber, const std::array<char, kRecordLength>& record) {
    // One write of the whole record: anything less would leave a torn record behind.
    ssize_t written = ::pwrite(file_.get(), record.data(), record.size(), offsetOf(recordNumber));
    if (written < 0) fail(errorOf(errno));
    if (static_cast<std::size_t>(written) != record.size()) fail(ErrorCode::DiskFull);
  }

  // The number of complete records; a short tail is none.
  long completeRecords() {
    struct stat status {};
    if (::fstat(file_.get(), &status) != 0) fail(errorOf(errno));
    return static_cast<long>(status.st_size / kRecordSize);
  }

  // False past the last complete record, so a short tail is never listed.
  bool readRecord(long recordNumber, std::array<char, kRecordLength>& record) {
    ssize_t got = ::pread(file_.get(), record.data(), record.size(), offsetOf(recordNumber));
    if (got < 0) fail(errorOf(errno));
    return static_cast<std::size_t>(got) == record.size();
  }

  // A record number that no file can hold is the program's own fault.
  void checkRecordNumber(long recordNumber) { offsetOf(recordNumber); }

  void close() {
    if (int error = file_.close(); error != 0) screen_.fatalError(errorOf(error));
  }

 private:
  off_t offsetOf(long recordNumber) {
    if (recordNumber < 1 || recordNumber > kLastRecordNumber) fail(ErrorCode::IllegalFunctionCall);
    return static_cast<off_t>(recordNumber - 1) * kRecordSize;
  }

  // The fatal stop closes every open file, this one first.
  [[noreturn]] void fail(ErrorCode error) {
    file_.close();
    screen_.fatalError(error);
  }

  TextScreen& screen_;
  FileDescriptor file_;
};

// Does the line ends of lines that scroll out of the window before the listing ends: only the
// line ends of such lines leave a trace on the screen. Past the window's height plus the rows
// below the cursor, more line ends only scroll blank rows into blank rows.
void endHiddenLines(TextScreen& screen, long lines) {
  const long windowHeight = screen.windowBottom() - screen.windowTop() + 1;
  const long rowsBelow = screen.windowBottom() - screen.cursor().row;
  for (long line = 0; line < std::min(lines, windowHeight + rowsBelow); ++line) screen.writeLine();
}

}  // namespace

void storeRecord(TextScreen& screen, RecordFile file, long recordNumber, std::string_view text) {
  std::array<char, kRecordLength> record;
  record.fill(kRecordPadding);
  // A character that would cross the record's end is left out whole, not cut in two.
  text.copy(record.data(), wholeCharactersWithin(text, record.size(), screen.textEncoding()));
  OpenRecordFile open(screen, file);
  open.writeRecord(recordNumber, record);
  open.close();
}

void listRecentRecords(TextScreen& screen, RecordFile file, long counter) {
  const ListingStyle& style = styleOf(file);
  screen.setColours(kReviewColours);
  screen.write(style.indent);
  screen.setColours(kListingHeadingColours);
  screen.writeLine(style.heading);
  screen.setColours(kReviewColours);

  // The file is opened even when nothing is to be read, so a missing one is created all the same.
  OpenRecordFile open(screen, file);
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
    std::array<char, kRecordLength> record;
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
