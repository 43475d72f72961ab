#include "word_matcher.h"

#include <bitset>

namespace vanto {

namespace {

constexpr std::size_t kGroupLength = 3;
constexpr std::size_t kGroupBits = 1u << 16;

// The bit that a group of three bytes sets in the table; different groups may share one, which
// only costs a needless search.
std::uint16_t groupBit(const char* bytes) {
  std::uint32_t packed = static_cast<unsigned char>(bytes[0]) |
                         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[1])) << 8 |
                         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[2])) << 16;
  return static_cast<std::uint16_t>((packed * 2654435761u) >> 16);
}

}  // namespace

WordMatcher::WordMatcher(std::span<const std::string_view> words) : words_(words) {
  groups_.reserve(words.size());
  for (std::string_view word : words) {
    Groups groups{0, 0};
    if (word.size() >= kGroupLength) {
      groups = {groupBit(word.data()), groupBit(word.data() + word.size() - kGroupLength)};
    }
    groups_.push_back(groups);
  }
}

std::optional<std::size_t> WordMatcher::firstIn(std::string_view text) const {
  std::bitset<kGroupBits> present;
  for (std::size_t i = 0; i + kGroupLength <= text.size(); ++i) present.set(groupBit(&text[i]));

  for (std::size_t index = 0; index < words_.size(); ++index) {
    std::string_view word = words_[index];
    if (word.empty() || word.size() > text.size()) continue;
    const Groups& groups = groups_[index];
    if (word.size() >= kGroupLength && !(present[groups.first] && present[groups.last])) continue;
    if (text.find(word) != std::string_view::npos) return index;
  }
  return std::nullopt;
}

}  // namespace vanto
