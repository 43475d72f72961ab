#include "store/folder_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "files/file_descriptor.h"
#include "files/regular_file.h"
#include "text/failure.h"

namespace vanto {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
constexpr std::size_t kCopyPiece = 64 * 1024;
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
constexpr std::uint64_t kHashStart = 14695981039346656037ULL;
constexpr std::uint64_t kHashFactor = 1099511628211ULL;

[[noreturn]] void fail(int error, const std::filesystem::path& path) {
  throw Failure(errorFromErrno(error), path.string());
}

std::uint64_t hashOf(std::string_view bytes) {
  std::uint64_t hash = kHashStart;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kHashFactor;
  }
  return hash;
}

}  // namespace

std::optional<FolderFile> readFolderFile(const std::filesystem::path& path, std::size_t limit) {
  OpenedFile opened = openRegularFile(path, O_RDONLY);
  if (!opened.file.isOpen()) {
    if (opened.error == ENOENT) return std::nullopt;
    fail(opened.error, path);
  }
  if (static_cast<std::uintmax_t>(opened.status.st_size) > limit) {
    throw Failure(ErrorCode::PathFileAccessError, path.string());
  }
  FolderFile file;
  // One byte past the limit tells a file that has grown since it was measured.
  file.bytes = readUpTo(opened.file, limit + 1, path.string());
  if (file.bytes.size() > limit) throw Failure(ErrorCode::PathFileAccessError, path.string());
  const std::size_t got = file.bytes.size();
  const struct stat& s = opened.status;
  file.identity = std::to_string(s.st_dev) + ':' + std::to_string(s.st_ino) + ':' +
                  std::to_string(got) + ':' + std::to_string(s.st_ctim.tv_sec) + '.' +
                  std::to_string(s.st_ctim.tv_nsec) + ':' + std::to_string(hashOf(file.bytes));
  return file;
}

bool copyFolderFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  OpenedFile source = openRegularFile(from, O_RDONLY);
  if (!source.file.isOpen()) {
    if (source.error == ENOENT) return false;
    fail(source.error, from);
  }
  OpenedFile target = openRegularFile(to, O_WRONLY | O_CREAT | O_TRUNC, kFileMode);
  if (!target.file.isOpen()) fail(target.error, to);
  std::string piece(kCopyPiece, '\0');
  for (;;) {
    ssize_t n = ::read(source.file.get(), piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno, from);
    if (n == 0) break;
    if (int error = writeAll(target.file.get(),
                             std::string_view(piece).substr(0, static_cast<std::size_t>(n)));
        error != kWrittenInFull) {
      throw Failure(error == 0 ? ErrorCode::DiskFull : errorFromErrno(error), to.string());
    }
  }
  if (int error = target.file.close(); error != 0) fail(error, to);
  return true;
}

void removeFolderFile(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail(errno, path);
}

bool makePrivateFolder(const std::filesystem::path& path) {
  if (::mkdir(path.c_str(), kFolderMode) == 0) return true;
  if (errno != EEXIST) fail(errno, path);
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) fail(errno, path);
  if (!S_ISDIR(status.st_mode)) fail(kNotRegularFile, path);
  return false;
}

std::optional<std::string> foreignFolder(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    return path.string() + " is not a folder";
  }
  if (status.st_uid != ::getuid()) {
    return "the folder " + path.string() + " belongs to another user; use a folder of your own";
  }
  if ((status.st_mode & kOthersWrite) != 0) {
    return "other users may write to the folder " + path.string() +
           "; use a folder of your own (or chmod go-w it)";
  }
  return std::nullopt;
}

void linkInto(const std::filesystem::path& folder, const std::string& name,
              const std::filesystem::path& target) {
  std::filesystem::path link = folder / name;
  if (::symlink(target.c_str(), link.c_str()) == 0) return;
  if (errno != EEXIST) fail(errno, link);
  struct stat status {};
  if (::lstat(link.c_str(), &status) != 0) fail(errno, link);
  if (!S_ISLNK(status.st_mode)) fail(kNotRegularFile, link);
}

}  // namespace vanto
