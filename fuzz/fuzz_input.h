// The fuzzer's bytes read front to back as the arguments of one case; exhausted input reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vanto::fuzzing {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : bytes_(reinterpret_cast<const char*>(data), size) {}

  bool empty() const { return bytes_.empty(); }
  std::string_view all() const { return bytes_; }

  std::uint8_t takeByte() {
    if (bytes_.empty()) return 0;
    auto byte = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
  }

  // A whole number from -1 up to limit + 1, so both sides of a range 0..limit come up often.
  int takeAround(int limit) { return static_cast<int>(takeByte() % (limit + 3)) - 1; }

  // Up to length bytes, fewer when the input ends first.
  std::string_view takeText(std::size_t length) {
    std::string_view text = bytes_.substr(0, length);
    bytes_.remove_prefix(text.size());
    return text;
  }

  std::string_view takeRest() { return takeText(bytes_.size()); }

 private:
  std::string_view bytes_;
};

}  // namespace vanto::fuzzing
