#include "files/session_lock.h"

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

#include "files/session_layout.h"

namespace vanto {

namespace {

// Not closed on exec, so the lock stays with the process while restate and ideagen replace the
// menu; the launcher takes the lock on this descriptor too before it writes into the folder.
constexpr int kLockDescriptor = 9;
constexpr std::string_view kHere = ".";
constexpr std::string_view kAbove = "..";
constexpr int kRefusedStatus = 1;

bool isFolder(int fd, std::string_view folder) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::stat(std::string(folder).c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::string folderName(std::string_view folder) {
  std::error_code ignored;
  std::filesystem::path path = std::filesystem::canonical(std::string(folder), ignored);
  return path.empty() ? std::string(folder) : path.string();
}

[[noreturn]] void refuse(std::string_view program, const std::string& why) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), why.c_str());
  std::exit(kRefusedStatus);
}

std::string heldElsewhere(std::string_view folder) {
  return "the session folder " + folderName(folder) + " is already open in another menu";
}

std::string cannotLock(std::string_view folder, int error) {
  return "cannot lock the session folder " + folderName(folder) + " (" + std::strerror(error) + ")";
}

int openFolder(std::string_view folder) {
  return ::open(std::string(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Moves the locked descriptor to the one a program started by exec finds it on.
bool keepAcrossExec(int fd) {
  // Opened there itself, it is still marked to close on exec.
  if (fd == kLockDescriptor) return ::fcntl(fd, F_SETFD, 0) == 0;
  if (::dup2(fd, kLockDescriptor) < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

void holdSessionLock(std::string_view program) {
  int fd = kLockDescriptor;
  if (!isFolder(kLockDescriptor, kHere)) {
    fd = openFolder(kHere);
    if (fd < 0) refuse(program, cannotLock(kHere, errno));
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    refuse(program, errno == EWOULDBLOCK ? heldElsewhere(kHere) : cannotLock(kHere, errno));
  }
  // The copy on the fixed descriptor stays open across exec, and the lock belongs to the open
  // file both descriptors share.
  if (!keepAcrossExec(fd)) {
    refuse(program, "cannot keep the lock of the session folder " + folderName(kHere));
  }
}

void holdProgramLock(std::string_view program) {
  // The lock a menu (or the launcher) handed on: taking it again succeeds only for a process
  // that shares the menu's open folder, so a lock some other process holds still refuses.
  for (std::string_view folder : {kHere, kAbove}) {
    if (!isFolder(kLockDescriptor, folder)) continue;
    if (::flock(kLockDescriptor, LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EWOULDBLOCK) refuse(program, heldElsewhere(folder));
    return;
  }

  int here = openFolder(kHere);
  if (here < 0) return;
  if (::flock(here, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) refuse(program, heldElsewhere(kHere));
    ::close(here);
    return;
  }
  // The menu this program starts at its end finds the lock of this folder where it looks.
  if (!keepAcrossExec(here)) ::close(here);

  // Only a problem's working folder has a session folder above it; any other folder above is
  // the user's, and no menu's business. The lock there is shared, so that programs in working
  // folders side by side run together, while a menu that has the session open, or opens it now,
  // is refused; let go at exec, for the menu this program starts.
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  if (error || !sessionOfWorkingFolder(folder)) return;
  int above = openFolder(kAbove);
  if (above < 0) return;
  if (::flock(above, LOCK_SH | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) refuse(program, heldElsewhere(kAbove));
    ::close(above);
  }
  // Otherwise held open, and so locked, until the process ends or execs.
}

}  // namespace vanto
