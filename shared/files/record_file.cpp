#include "files/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>

#include "files/regular_file.h"
#include "text/failure.h"

namespace vanto {

namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr off_t kRecordSize = static_cast<off_t>(kRecordLength);
constexpr long kLastRecordNumber = std::numeric_limits<off_t>::max() / kRecordSize;

ErrorCode errorOf(int error) {
  // Opening with O_CREAT gives ENOENT only when the folder meant to hold the file is missing.
  if (error == ENOENT) return ErrorCode::PathNotFound;
  return errorFromErrno(error);
}

bool isAccessRefusal(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

}  // namespace

OpenRecordFile::OpenRecordFile(RecordFile file) : name_(recordFileName(file)) {
  const std::string name(name_);
  OpenedFile opened = openRegularFile(name, O_RDWR | O_CREAT, kNewFileMode);
  const int firstError = opened.error;
  if (isAccessRefusal(firstError)) {
    for (int mode : {O_WRONLY, O_RDONLY}) {
      if (!opened.file.isOpen()) opened = openRegularFile(name, mode);
    }
  }
  if (!opened.file.isOpen()) fail(errorOf(firstError));
  file_ = std::move(opened.file);
}

void OpenRecordFile::writeRecord(long recordNumber, const Record& record) {
  ssize_t written = ::pwrite(file_.get(), record.data(), record.size(), offsetOf(recordNumber));
  if (written < 0) fail(errorOf(errno));
  if (static_cast<std::size_t>(written) != record.size()) fail(ErrorCode::DiskFull);
}

long OpenRecordFile::completeRecords() {
  struct stat status {};
  if (::fstat(file_.get(), &status) != 0) fail(errorOf(errno));
  return static_cast<long>(status.st_size / kRecordSize);
}

bool OpenRecordFile::readRecord(long recordNumber, Record& record) {
  ssize_t got = ::pread(file_.get(), record.data(), record.size(), offsetOf(recordNumber));
  if (got < 0) fail(errorOf(errno));
  return static_cast<std::size_t>(got) == record.size();
}

void OpenRecordFile::checkRecordNumber(long recordNumber) {
  offsetOf(recordNumber);
}

void OpenRecordFile::close() {
  if (int error = file_.close(); error != 0) fail(errorOf(error));
}

off_t OpenRecordFile::offsetOf(long recordNumber) {
  if (recordNumber < 1 || recordNumber > kLastRecordNumber) fail(ErrorCode::IllegalFunctionCall);
  return static_cast<off_t>(recordNumber - 1) * kRecordSize;
}

void OpenRecordFile::fail(ErrorCode error) {
  throw Failure(error, std::string(name_));
}

void storeRecord(RecordFile file, long recordNumber, std::string_view text, TextEncoding encoding) {
  Record record;
  record.fill(kRecordPadding);
  text.copy(record.data(), wholeCharactersWithin(text, record.size(), encoding));
  OpenRecordFile open(file);
  open.writeRecord(recordNumber, record);
  open.close();
}

}  // namespace vanto
