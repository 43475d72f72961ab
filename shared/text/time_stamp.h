// The local date and time in the forms the session's file names and report use.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace vanto {

using Clock = std::function<std::chrono::system_clock::time_point()>;

// YYYYMMDD-HHMMSS, which sorts in time order.
std::string fileTimeStamp(std::chrono::system_clock::time_point when);
// YYYY-MM-DD HH:MM:SS.
std::string readableTimeStamp(std::chrono::system_clock::time_point when);
// YYYY-MM-DD HH:MM:SS.uuuuuu: the readable stamp and the microseconds, which tell apart two
// runs of one second.
std::string preciseTimeStamp(std::chrono::system_clock::time_point when);
// The readable stamp a precise one begins with.
std::string readablePart(std::string_view preciseStamp);

}  // namespace vanto
