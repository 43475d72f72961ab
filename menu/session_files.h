// Whole-file reads and folders of the session, ending in the fatal stop when they fail; whole
// files are written with replaceFile.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "text_screen.h"

namespace vanto {

// The file's bytes, or nothing when it does not exist; any other failure is fatal, and so is
// anything but a regular file (a link, a FIFO, a device): it is never read.
std::optional<std::string> readOptionalFile(TextScreen& screen, const std::filesystem::path& path);

// Creates the folder; tells whether it was new (false when something of that name exists).
bool makeFolder(TextScreen& screen, const std::filesystem::path& path);

// The names of the folders inside the folder, none when it does not exist.
std::vector<std::string> subfolderNames(TextScreen& screen, const std::filesystem::path& path);

}  // namespace vanto
