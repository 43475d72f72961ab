// The failure conditions a program can stop on, with their numbers and texts in one table.
#pragma once

#include <string_view>

namespace vanto {

enum class ErrorCode {
  IllegalFunctionCall = 5,
  FileNotFound = 53,
  DeviceIoError = 57,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  TooManyFiles = 67,
  PermissionDenied = 70,
  DiskNotReady = 71,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

std::string_view errorText(ErrorCode code);

// The condition that a failed file operation meets, from its errno.
ErrorCode errorFromErrno(int error);

}  // namespace vanto
