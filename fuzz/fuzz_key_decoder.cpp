// Arbitrary bytes into the key decoder, in the encoding and split between reads as the first byte
// says. The keys must not depend on the split, a time-out must settle everything held, and every
// key must be one the programs know how to take: a character, a scan code, or the unknown key.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "fuzz_input.h"
#include "invariants.h"

namespace vanto::fuzzing {
namespace {

std::vector<Key> decodeInPieces(std::string_view bytes, std::size_t pieceLength,
                                TextEncoding encoding) {
  KeyDecoder decoder(encoding);
  std::vector<Key> keys;
  while (!bytes.empty()) {
    std::string_view piece = bytes.substr(0, pieceLength);
    bytes.remove_prefix(piece.size());
    for (Key key : decoder.feed(piece)) keys.push_back(key);
  }
  for (Key key : decoder.timeOut()) keys.push_back(key);
  require(!decoder.holding(), "a time-out settles every held byte");
  return keys;
}

}  // namespace
}  // namespace vanto::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanto;
  using fuzzing::require;
  fuzzing::FuzzInput input(data, size);
  std::uint8_t setup = input.takeByte();
  std::size_t pieceLength = setup % 8 + 1;
  TextEncoding encoding = (setup & 0x80) != 0 ? TextEncoding::Utf8 : TextEncoding::Bytes;
  std::string_view bytes = input.takeRest();
  std::vector<Key> whole = fuzzing::decodeInPieces(bytes, bytes.size() + 1, encoding);
  require(fuzzing::decodeInPieces(bytes, pieceLength, encoding) == whole,
          "the same keys however the bytes are split");
  require(whole.size() <= bytes.size(), "no more keys than bytes");
  for (Key key : whole) {
    require(key.character < (encoding == TextEncoding::Utf8 ? 0x110000u : 0x80u),
            "a character key is ASCII, or a code point in UTF-8");
    require(key.character < 0xD800 || key.character > 0xDFFF, "no surrogate is a key");
    require(key.hasCharacter() != (key.scanCode != 0) || key == keys::kUnknown,
            "a key is a character or a scan code, not both");
  }
  return 0;
}
