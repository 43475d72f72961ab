// Reading the files and folders of a session folder in the layout from before the store: only
// regular files and real folders, never through a link, never waiting on a FIFO or a device, and
// never more of a file than the menu handles. Every failure is a Failure naming the file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vanto {

// The largest file the menu reads: 16 MiB hold about 280,000 records.
inline constexpr std::size_t kSessionFileLimit = 16 * 1024 * 1024;

// The file's bytes, or nothing when it does not exist; a larger file than the limit is refused.
std::optional<std::string> readSessionFile(const std::filesystem::path& path);

// The names of the folders inside the folder (links to folders are not followed), none when it
// does not exist.
std::vector<std::string> subfolderNames(const std::filesystem::path& path);

}  // namespace vanto
