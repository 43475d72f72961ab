// What the menu's tests build session folders from: record files, a fixed local time, and a way
// to tell how a run of the menu ended.
#pragma once

#include <chrono>
#include <ctime>
#include <string>

#include "console/text_screen.h"
#include "record_bytes.h"
#include "scripted_terminal.h"

namespace vanto::testing {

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

// Runs an operation to its end and says how it ended: "started ./x", "exited 0", or "waiting"
// when it was still waiting for a key as the script ran out.
template <typename Operation>
std::string outcomeOf(Operation&& operation) {
  try {
    operation();
  } catch (const ProgramStarted& started) {
    return "started " + started.path;
  } catch (const ProgramExited& exited) {
    return "exited " + std::to_string(exited.status);
  } catch (const KeysRanOut&) {
    return "waiting";
  }
  return "returned";
}

}  // namespace vanto::testing
