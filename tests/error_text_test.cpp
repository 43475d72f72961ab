#include "text/error_text.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "text/failure.h"

namespace vanto {
namespace {

// The kernel's answer to a failed file operation decides the fatal message the user reads.
TEST(ErrorText, EachErrnoMeetsTheConditionOfItsKindAndItsText) {
  struct Case {
    int error;
    ErrorCode code;
    std::string_view text;
  };
  const Case cases[] = {
      {ENOENT, ErrorCode::FileNotFound, "File not found"},
      {ENOTDIR, ErrorCode::PathNotFound, "Path not found"},
      {ENOSPC, ErrorCode::DiskFull, "Disk full"},
      {EDQUOT, ErrorCode::DiskFull, "Disk full"},
      {EFBIG, ErrorCode::DiskFull, "Disk full"},
      {EMFILE, ErrorCode::TooManyFiles, "Too many files"},
      {ENFILE, ErrorCode::TooManyFiles, "Too many files"},
      {EAGAIN, ErrorCode::PermissionDenied, "Permission denied"},
      {ETXTBSY, ErrorCode::PermissionDenied, "Permission denied"},
      {EBUSY, ErrorCode::PermissionDenied, "Permission denied"},
      {EIO, ErrorCode::DeviceIoError, "Device I/O error"},
      {ENXIO, ErrorCode::DiskNotReady, "Disk not ready"},
      {ENOMEDIUM, ErrorCode::DiskNotReady, "Disk not ready"},
      // Refusals of every other kind read alike, a link refused by O_NOFOLLOW among them.
      {EACCES, ErrorCode::PathFileAccessError, "Path/File access error"},
      {EPERM, ErrorCode::PathFileAccessError, "Path/File access error"},
      {EROFS, ErrorCode::PathFileAccessError, "Path/File access error"},
      {ELOOP, ErrorCode::PathFileAccessError, "Path/File access error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(errorFromErrno(c.error), c.code);
    EXPECT_EQ(errorText(c.code), c.text);
  }
  EXPECT_EQ(errorText(ErrorCode::IllegalFunctionCall), "Illegal function call");
  EXPECT_EQ(errorText(ErrorCode::InputPastEndOfFile), "Input past end of file");
}

TEST(Failure, CarriesItsConditionWhatItConcernsAndThePlaceOfTheThrow) {
  const unsigned line = __LINE__ + 2;
  try {
    throw Failure(ErrorCode::DiskFull, "def");
  } catch (const std::exception& thrown) {
    const auto& failure = dynamic_cast<const Failure&>(thrown);
    EXPECT_EQ(failure.code(), ErrorCode::DiskFull);
    EXPECT_EQ(failure.concerns(), "def");
    EXPECT_EQ(failure.where().line(), line);
    EXPECT_STREQ(thrown.what(), "Disk full");
  }
}

}  // namespace
}  // namespace vanto
