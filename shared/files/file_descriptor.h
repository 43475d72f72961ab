// One open file of the system, closed however its operation ends, and the one loop that reads it
// and the one that writes it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vanto {

// Owns a descriptor: no way out of an operation, an exception included, leaves the file open.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }

  // Closes it now; gives the errno of a close that failed, 0 when it did not. A close can be
  // the first to hear of a write that did not reach the disk, so a writer checks it.
  int close();

 private:
  int fd_ = -1;
};

// Reads from the file's position until its end or until limit bytes are in hand, whichever is
// first; a failed read throws the Failure of its condition, concerning the name given.
std::string readUpTo(FileDescriptor& file, std::size_t limit, std::string_view concerns = {});

// What writeAll gives when every byte went out.
inline constexpr int kWrittenInFull = -1;

// Writes all of bytes, or gives the errno that stopped it (0 for a write that moved nothing).
// It calls nothing but write, so a signal handler may use it too.
int writeAll(int fd, std::string_view bytes);

}  // namespace vanto
