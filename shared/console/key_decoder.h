// Turns the bytes a terminal sends into Keys: the xterm, VT220, rxvt and Linux console forms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "text/text_encoding.h"

namespace vanto {

// Bytes go in as they arrive, keys come out once complete. A byte that may begin a longer
// sequence (Escape, above all) is held until the next bytes tell; when none come within the
// escape delay, the caller says so with timeOut and the held bytes are settled. A character
// outside ASCII is one key whatever its bytes: its own in UTF-8, an unknown key in a byte encoding.
class KeyDecoder {
 public:
  explicit KeyDecoder(TextEncoding encoding = TextEncoding::Bytes) : encoding_(encoding) {}

  // The keys the bytes complete, in order; bytes of a key not yet complete are held.
  std::vector<Key> feed(std::string_view bytes);
  // Whether bytes are held that the next ones may still complete.
  bool holding() const { return !held_.empty(); }
  // Nothing more came in time: a lone Escape is the Escape key, any other held bytes (a
  // sequence cut short) one unknown key.
  std::vector<Key> timeOut();
  // Forgets the held bytes, as keys typed ahead are forgotten.
  void clear() { held_.clear(); }

 private:
  TextEncoding encoding_;
  std::string held_;
};

}  // namespace vanto
