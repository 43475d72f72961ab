// A fresh folder that is the current directory for the life of a test, removed afterwards; and
// the files tests lay out and read back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vanto::test_support {

// The bytes as the whole file, byte for byte; a missing folder on the way is made.
void writeFile(const std::filesystem::path& path, std::string_view bytes);
// The whole file; empty when there is none.
std::string readFile(const std::filesystem::path& path);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, std::string_view bytes) const;
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace vanto::test_support
