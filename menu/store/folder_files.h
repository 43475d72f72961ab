// The files and folders the store reads, makes and removes in the session folder and the
// problems' working folders: regular files and real folders only, never through a link, each
// failure a Failure naming the file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vanto {

struct FolderFile {
  std::string bytes;
  // Tells this file apart from any other and from itself with other contents: the device, the
  // inode, the size, the change time and a hash of the bytes.
  std::string identity;
};

// The file's bytes, or nothing when it does not exist. Anything but a regular file of one link,
// or a file larger than limit, is refused.
std::optional<FolderFile> readFolderFile(const std::filesystem::path& path, std::size_t limit);

// Copies the regular file, whatever its size, piece by piece; a missing one copies nothing and
// gives false.
bool copyFolderFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the file; one already gone is no failure.
void removeFolderFile(const std::filesystem::path& path);

// Makes the folder, 0700; tells whether it was new. Something else of that name is refused.
bool makePrivateFolder(const std::filesystem::path& path);

// What is wrong with the folder as one of the user's own, in words; nothing when it is owned by
// the user, a real folder, and no one else may write to it.
std::optional<std::string> foreignFolder(const std::filesystem::path& path);

// Links name in the folder to target, unless a link is there already; anything else of that
// name is refused.
void linkInto(const std::filesystem::path& folder, const std::string& name,
              const std::filesystem::path& target);

}  // namespace vanto
