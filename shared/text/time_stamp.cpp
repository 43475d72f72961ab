#include "text/time_stamp.h"

#include <ctime>

namespace vanto {

namespace {

constexpr std::size_t kStampRoom = 32;
constexpr std::size_t kReadableLength = 19;  // YYYY-MM-DD HH:MM:SS
constexpr int kMicrosecondDigits = 6;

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

std::string preciseTimeStamp(std::chrono::system_clock::time_point when) {
  auto seconds = std::chrono::floor<std::chrono::seconds>(when);
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(when - seconds).count();
  std::string digits = std::to_string(micros);
  return readableTimeStamp(when) + '.' +
         std::string(static_cast<std::size_t>(kMicrosecondDigits) - digits.size(), '0') + digits;
}

std::string readablePart(std::string_view preciseStamp) {
  return std::string(preciseStamp.substr(0, kReadableLength));
}

}  // namespace vanto
