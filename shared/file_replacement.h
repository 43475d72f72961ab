// Replacing a whole file so that no failure or signal ever leaves half of it in place.
#pragma once

#include <filesystem>
#include <string_view>

#include "text_screen.h"

namespace vanto {

// Replaces the file by one holding exactly these bytes. They go to a temporary file beside it,
// synced and then renamed over the old one, so a reader sees the old file or the new one, never
// half of either, and a failure leaves the old file whole. A write that cannot be done in full is
// "Disk full"; any failure is the fatal stop for its condition.
void replaceFile(TextScreen& screen, const std::filesystem::path& path, std::string_view bytes);

}  // namespace vanto
