// What the menu's tests build session folders from: record files and a fixed local time; how a
// run of the menu ended is told by outcomeOf.
#pragma once

#include <chrono>
#include <ctime>
#include <string>

#include "console/text_screen.h"
#include "record_bytes.h"
#include "scripted_terminal.h"

namespace vanto::test_support {

// A moment given in local time, so that its stamps read the same in every time zone.
inline std::chrono::system_clock::time_point localTime(int year, int month, int day, int hour,
                                                       int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace vanto::test_support
