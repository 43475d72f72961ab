#include "text/error_text.h"

#include <array>
#include <cerrno>

namespace vanto {

namespace {

struct ErrorEntry {
  ErrorCode code;
  std::string_view text;
};

constexpr std::array kErrorTexts{
    ErrorEntry{ErrorCode::IllegalFunctionCall, "Illegal function call"},
    ErrorEntry{ErrorCode::FileNotFound, "File not found"},
    ErrorEntry{ErrorCode::DeviceIoError, "Device I/O error"},
    ErrorEntry{ErrorCode::DiskFull, "Disk full"},
    ErrorEntry{ErrorCode::InputPastEndOfFile, "Input past end of file"},
    ErrorEntry{ErrorCode::TooManyFiles, "Too many files"},
    ErrorEntry{ErrorCode::PermissionDenied, "Permission denied"},
    ErrorEntry{ErrorCode::DiskNotReady, "Disk not ready"},
    ErrorEntry{ErrorCode::PathFileAccessError, "Path/File access error"},
    ErrorEntry{ErrorCode::PathNotFound, "Path not found"},
};

}  // namespace

std::string_view errorText(ErrorCode code) {
  for (const auto& entry : kErrorTexts) {
    if (entry.code == code) return entry.text;
  }
  return "Unprintable error";
}

ErrorCode errorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return ErrorCode::FileNotFound;
    case ENOTDIR:
      return ErrorCode::PathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorCode::DiskFull;
    case EMFILE:
    case ENFILE:
      return ErrorCode::TooManyFiles;
    case EAGAIN:
    case ETXTBSY:
    case EBUSY:
      return ErrorCode::PermissionDenied;
    case EIO:
      return ErrorCode::DeviceIoError;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return ErrorCode::DiskNotReady;
    default:
      return ErrorCode::PathFileAccessError;
  }
}

}  // namespace vanto
