#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <utility>

namespace vanto {

OpenedFile openRegularFile(const std::filesystem::path& path, int flags, mode_t createMode) {
  // O_NONBLOCK keeps a FIFO without a writer, or a device, from holding the open up; for a
  // regular file it changes nothing.
  int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, createMode);
  if (fd < 0) {
    // A FIFO without a reader, a device without its hardware and a folder opened for writing
    // refuse the open itself; nothing else does so.
    const int error = errno;
    if (error == ENXIO || error == ENODEV || error == EISDIR)
      return {FileDescriptor(), kNotRegularFile};
    return {FileDescriptor(), error};
  }
  FileDescriptor file(fd);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return {FileDescriptor(), errno};
  // A second name elsewhere would let a write here change a file outside the session.
  if (!S_ISREG(status.st_mode) || status.st_nlink > 1) return {FileDescriptor(), kNotRegularFile};
  return {std::move(file), 0, status};
}

}  // namespace vanto
