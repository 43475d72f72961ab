// Tables of the names that values are written as, looked up both ways.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vanto {

template <typename Value>
struct Named {
  Value value;
  std::string_view name;
};

// Empty for a value the table does not name.
template <typename Value, std::size_t N>
constexpr std::string_view nameOf(const std::array<Named<Value>, N>& names, Value value) {
  for (const Named<Value>& named : names) {
    if (named.value == value) return named.name;
  }
  return {};
}

template <typename Value, std::size_t N>
constexpr std::optional<Value> valueOf(const std::array<Named<Value>, N>& names,
                                       std::string_view name) {
  for (const Named<Value>& named : names) {
    if (named.name == name) return named.value;
  }
  return std::nullopt;
}

}  // namespace vanto
