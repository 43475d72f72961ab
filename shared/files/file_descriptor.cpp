#include "files/file_descriptor.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "text/failure.h"

namespace vanto {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  close();
}

int FileDescriptor::close() {
  if (fd_ < 0) return 0;
  // The descriptor is gone whatever close answers, even EINTR: never close it twice.
  int result = ::close(std::exchange(fd_, -1));
  return result == 0 ? 0 : errno;
}

std::string readUpTo(FileDescriptor& file, std::size_t limit, std::string_view concerns) {
  std::string bytes;
  char chunk[kReadChunk];
  while (bytes.size() < limit) {
    ssize_t got = ::read(file.get(), chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw Failure(errorFromErrno(errno), std::string(concerns));
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return 0;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return kWrittenInFull;
}

}  // namespace vanto
