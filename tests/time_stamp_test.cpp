#include "text/time_stamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace vanto {
namespace {

// A moment given in local time, as the stamps show it, whatever the test's time zone.
std::chrono::system_clock::time_point localMoment(int hour, int minute, int second,
                                                  std::chrono::microseconds micros) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 24;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm)) + micros;
}

TEST(TimeStamp, EveryFormPadsItsFieldsAndThePreciseOneItsMicroseconds) {
  struct Case {
    std::chrono::system_clock::time_point when;
    const char* file;
    const char* precise;
  };
  const Case cases[] = {
      {localMoment(9, 5, 3, std::chrono::microseconds(42)), "20261224-090503",
       "2026-12-24 09:05:03.000042"},
      {localMoment(23, 59, 59, std::chrono::microseconds(999'999)), "20261224-235959",
       "2026-12-24 23:59:59.999999"},
      {localMoment(0, 0, 0, std::chrono::microseconds(0)), "20261224-000000",
       "2026-12-24 00:00:00.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.precise);
    EXPECT_EQ(fileTimeStamp(c.when), c.file);
    EXPECT_EQ(preciseTimeStamp(c.when), c.precise);
    EXPECT_EQ(readableTimeStamp(c.when), readablePart(c.precise));
    EXPECT_EQ(readablePart(c.precise), std::string(c.precise).substr(0, 19));
  }
}

}  // namespace
}  // namespace vanto
