// The files and folders of the session as the menu reads and makes them: only regular files and
// real folders, never through a symbolic link, never waiting on a FIFO or a device, and never
// more of a file than the menu handles. Every failure ends in the fatal stop; whole files are
// written with replaceFile.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"

namespace vanto {

// The largest record, marks or text file the menu reads: 16 MiB hold about 280,000 records.
inline constexpr std::size_t kSessionFileLimit = 16 * 1024 * 1024;

// The file's bytes, or nothing when it does not exist. A file larger than kSessionFileLimit is
// refused with a message that names it and its size.
std::optional<std::string> readSessionFile(TextScreen& screen, const std::filesystem::path& path);

// The size of the file, or nothing when it does not exist.
std::optional<std::size_t> sessionFileSize(TextScreen& screen, const std::filesystem::path& path);

// Adds the bytes at the end of the file, which is created when it does not exist.
void appendToSessionFile(TextScreen& screen, const std::filesystem::path& path,
                         std::string_view bytes);

// Creates the folder; tells whether it was new (false when something of that name exists).
bool makeFolder(TextScreen& screen, const std::filesystem::path& path);

// The names of the folders inside the folder (links to folders are not followed), none when it
// does not exist.
std::vector<std::string> subfolderNames(TextScreen& screen, const std::filesystem::path& path);

}  // namespace vanto
