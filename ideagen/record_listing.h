// The record files as the capture stage shows them: a heading, then the most recent records.
#pragma once

#include "console/text_screen.h"
#include "files/record_format.h"

namespace vanto {

// Writes the file's heading and its records from the counter's recent ones to the end of the
// file at the cursor, inside the window in effect. A failure of the file throws.
void listRecentRecords(TextScreen& screen, RecordFile file, long counter);

}  // namespace vanto
