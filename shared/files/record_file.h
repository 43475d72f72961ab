// Reading and writing the 60-byte records of ideagen's record files, one operation per opening.
#pragma once

#include <sys/types.h>

#include <array>
#include <string_view>

#include "files/file_descriptor.h"
#include "files/record_format.h"
#include "text/error_text.h"
#include "text/text_encoding.h"

namespace vanto {

using Record = std::array<char, kRecordLength>;

// One record file, open for one operation and closed however it ends. Read-write, a missing
// file created; a file that refuses that is opened write-only, and failing that read-only, so
// that a file that may only be read can still be listed. Only a regular file of that name is
// opened, never what a link points to. Every failure throws, concerning the file's name.
class OpenRecordFile {
 public:
  explicit OpenRecordFile(RecordFile file);

  // One write of the whole record: anything less would leave a torn record behind.
  void writeRecord(long recordNumber, const Record& record);
  // The number of complete records; a short tail is none.
  long completeRecords();
  // False past the last complete record, so a short tail is never read.
  bool readRecord(long recordNumber, Record& record);
  // A record number that no file can hold is the program's own fault: "Illegal function call".
  void checkRecordNumber(long recordNumber);
  // A close can be the first to hear of a write that did not reach the disk.
  void close();

 private:
  off_t offsetOf(long recordNumber);
  [[noreturn]] void fail(ErrorCode error);

  std::string_view name_;
  FileDescriptor file_;
};

// Writes the text, cut or padded with blanks to 60 bytes, as record recordNumber (from 1). A
// character of the encoding that would cross the record's end is left out whole.
void storeRecord(RecordFile file, long recordNumber, std::string_view text, TextEncoding encoding);

}  // namespace vanto
