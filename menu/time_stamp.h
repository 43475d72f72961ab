// The local date and time in the forms the session's file names and report use.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace vanto {

using Clock = std::function<std::chrono::system_clock::time_point()>;

// YYYYMMDD-HHMMSS, which sorts in time order.
std::string fileTimeStamp(std::chrono::system_clock::time_point when);
// YYYY-MM-DD HH:MM:SS.
std::string readableTimeStamp(std::chrono::system_clock::time_point when);

}  // namespace vanto
