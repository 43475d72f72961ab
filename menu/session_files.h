// Whole-file reads and writes of the session folder, ending in the fatal stop when they fail.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_screen.h"

namespace vanto {

// The file's bytes, or nothing when it does not exist; any other failure is fatal.
std::optional<std::string> readOptionalFile(TextScreen& screen, const std::filesystem::path& path);

// Replaces the file by one holding exactly these bytes. The bytes go to a temporary file that is
// renamed over the old one, so a reader sees the old file or the new one, never half of either.
void replaceFile(TextScreen& screen, const std::filesystem::path& path, std::string_view bytes);

// Creates the folder; tells whether it was new (false when something of that name exists).
bool makeFolder(TextScreen& screen, const std::filesystem::path& path);

// The names of the folders inside the folder, none when it does not exist.
std::vector<std::string> subfolderNames(TextScreen& screen, const std::filesystem::path& path);

}  // namespace vanto
