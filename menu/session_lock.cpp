#include "session_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace vanto {

namespace {

// Not closed on exec, so the lock stays with the process while restate and ideagen replace the
// menu; the launcher takes the lock on this descriptor too before it writes into the folder.
constexpr int kLockDescriptor = 9;

bool holdsInheritedLock() {
  struct stat held {};
  struct stat folder {};
  return ::fstat(kLockDescriptor, &held) == 0 && ::stat(".", &folder) == 0 &&
         held.st_dev == folder.st_dev && held.st_ino == folder.st_ino;
}

std::string sessionFolder() {
  std::error_code ignored;
  return std::filesystem::current_path(ignored).string();
}

[[noreturn]] void refuse(std::string_view program, const std::string& why) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), why.c_str());
  std::exit(1);
}

}  // namespace

void holdSessionLock(std::string_view program) {
  int fd = kLockDescriptor;
  if (!holdsInheritedLock()) {
    fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      refuse(program, "cannot lock the session folder " + sessionFolder() + " (" +
                          std::strerror(errno) + ")");
    }
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    refuse(program, errno == EWOULDBLOCK ? "the session folder " + sessionFolder() +
                                               " is already open in another menu"
                                         : "cannot lock the session folder " + sessionFolder() +
                                               " (" + std::strerror(errno) + ")");
  }
  // The copy on the fixed descriptor stays open across exec, and the lock belongs to the open
  // file both descriptors share.
  if (fd != kLockDescriptor) {
    if (::dup2(fd, kLockDescriptor) < 0) {
      refuse(program, "cannot keep the lock of the session folder " + sessionFolder());
    }
    ::close(fd);
  }
}

}  // namespace vanto
