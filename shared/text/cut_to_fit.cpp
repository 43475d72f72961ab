#include "text/cut_to_fit.h"

#include <algorithm>

namespace vanto {

std::u32string cutToFit(std::u32string_view characters, std::size_t room) {
  if (characters.size() <= room) return std::u32string(characters);
  std::size_t kept = room - std::min(room, kCutShort.size());
  std::u32string cut(characters.substr(0, kept));
  cut.append(kCutShort.begin(), kCutShort.begin() + static_cast<std::ptrdiff_t>(room - kept));
  return cut;
}

std::string cutToFit(std::string_view text, std::size_t room, TextEncoding encoding) {
  std::u32string characters = charactersOf(text, encoding);
  if (characters.size() <= room) return std::string(text);
  return bytesOf(cutToFit(characters, room), encoding);
}

}  // namespace vanto
