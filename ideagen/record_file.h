// The three record files of fixed 60-byte text records, and their counters.
#pragma once

#include <string_view>

#include "console/text_screen.h"
#include "files/record_format.h"

namespace vanto {

// Where the next record of each file goes. Every run starts them at 1.
struct RecordCounters {
  long responses = 1;
  long ideas = 1;
  long suggestions = 1;
};

// Writes the text, cut or padded with blanks to 60 bytes, as record recordNumber (from 1).
// A failure of the file system ends the program through the fatal stop.
void storeRecord(TextScreen& screen, RecordFile file, long recordNumber, std::string_view text);

// Writes the file's heading and its records from the counter's recent ones to the end of the
// file at the cursor, inside the window in effect.
void listRecentRecords(TextScreen& screen, RecordFile file, long counter);

}  // namespace vanto
