#include "words/word_matcher.h"

#include <bitset>

namespace vanto {

namespace {

constexpr std::size_t kGroupLength = 3;
// Small enough to clear at every search, large enough that unrelated groups rarely share a bit.
constexpr unsigned kGroupBitCount = 12;
constexpr std::size_t kGroupBits = std::size_t{1} << kGroupBitCount;

// The bit that a group of three bytes sets in the table; different groups may share one, which
// only costs a needless search.
std::uint16_t groupBit(const char* bytes) {
  std::uint32_t packed = static_cast<unsigned char>(bytes[0]) |
                         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[1])) << 8 |
                         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[2])) << 16;
  return static_cast<std::uint16_t>((packed * 2654435761u) >> (32 - kGroupBitCount));
}

}  // namespace

WordMatcher::WordMatcher(std::span<const std::string_view> words) : words_(words) {
  groups_.reserve(words.size());
  for (std::string_view word : words) {
    Groups groups{0, 0, true};
    if (word.size() >= kGroupLength) {
      groups = {groupBit(word.data()), groupBit(word.data() + word.size() - kGroupLength), false};
    }
    groups_.push_back(groups);
  }
}

std::optional<std::size_t> WordMatcher::firstIn(std::string_view text) const {
  std::bitset<kGroupBits> present;
  for (std::size_t i = 0; i + kGroupLength <= text.size(); ++i) present.set(groupBit(&text[i]));

  for (std::size_t index = 0; index < groups_.size(); ++index) {
    const Groups& groups = groups_[index];
    if (!groups.shortWord && !(present[groups.first] && present[groups.last])) continue;
    std::string_view word = words_[index];
    if (!word.empty() && text.find(word) != std::string_view::npos) return index;
  }
  return std::nullopt;
}

}  // namespace vanto
