#include "time_stamp.h"

#include <ctime>

namespace vanto {

namespace {

constexpr std::size_t kStampRoom = 32;

std::string format(std::chrono::system_clock::time_point when, const char* pattern) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char text[kStampRoom];
  std::size_t length = std::strftime(text, sizeof text, pattern, &local);
  return std::string(text, length);
}

}  // namespace

std::string fileTimeStamp(std::chrono::system_clock::time_point when) {
  return format(when, "%Y%m%d-%H%M%S");
}

std::string readableTimeStamp(std::chrono::system_clock::time_point when) {
  return format(when, "%Y-%m-%d %H:%M:%S");
}

}  // namespace vanto
