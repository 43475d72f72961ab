// Opening a file of the session only when it is a regular file standing there itself, and only
// there.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <filesystem>

#include "files/file_descriptor.h"

namespace vanto {

// What the open of something other than a regular file fails with: the kernel's answer for a
// symbolic link under O_NOFOLLOW, so that every refused kind reads alike, "Path/File access
// error" in the table of conditions.
inline constexpr int kNotRegularFile = ELOOP;

struct OpenedFile {
  FileDescriptor file;    // open when error is 0
  int error = 0;          // the errno of a failed open, or kNotRegularFile
  struct stat status {};  // of the open file, as the check found it
};

// Opens with the flags (O_RDONLY, O_RDWR | O_CREAT, ...), never through a symbolic link and
// never waiting: a FIFO, a device, a folder, a link or a file with more than one name (a hard
// link) fails at once with kNotRegularFile and nothing of it is read. createMode is for a file
// that O_CREAT makes.
OpenedFile openRegularFile(const std::filesystem::path& path, int flags, mode_t createMode = 0666);

}  // namespace vanto
