// Writing a whole file, new or replaced, so that no failure or signal leaves half of it in place.
#pragma once

#include <filesystem>
#include <string_view>

namespace vanto {

// Replaces the file by one holding exactly these bytes, where writing the file would be allowed:
// a file the user may not write is "Path/File access error" and stays as it is. The bytes go to
// a temporary file beside it, synced and then renamed over the old one, so a reader sees the old
// file or the new one, never half of either, and a failure leaves the old file whole; the new
// file keeps the old one's permission bits. A symbolic link is replaced by a file of its own,
// never written through; a FIFO, a device or a folder is refused. Where the folder takes no
// temporary, a writable file is written in place, as a plain write would. Temporaries of this
// file left by saves that were killed are removed. A write that cannot be done in full is
// "Disk full"; any failure throws the Failure of its condition, concerning the path.
void replaceFile(const std::filesystem::path& path, std::string_view bytes);

// Creates the file under a name nothing stands at yet (not even a link) and writes exactly these
// bytes, synced; false, with nothing touched, when the name is taken. The name is taken by the
// creation itself, never looked up first. A failure removes what was created and throws the
// Failure of its condition, concerning the path.
bool createFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vanto
