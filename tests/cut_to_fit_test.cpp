#include "text/cut_to_fit.h"

#include <gtest/gtest.h>

namespace vanto {
namespace {

TEST(CutToFit, AnUncutTextStaysAsItIsAndACutOneEndsInDotsAtTheRoomsEnd) {
  struct Case {
    const char* text;
    std::size_t room;
    TextEncoding encoding;
    const char* fitted;
  };
  const Case cases[] = {
      {"short", 10, TextEncoding::Bytes, "short"},
      {"exactly10!", 10, TextEncoding::Bytes, "exactly10!"},
      {"one too long", 11, TextEncoding::Bytes, "one too ..."},
      {"abcdef", 2, TextEncoding::Bytes, ".."},
      // Ten Cyrillic letters of two bytes each: cut between letters, not bytes.
      {"\xd0\xb0\xd0\xb1\xd0\xb2\xd0\xb3\xd0\xb4\xd0\xb5\xd0\xb6\xd0\xb7\xd0\xb8\xd0\xb9", 6,
       TextEncoding::Utf8, "\xd0\xb0\xd0\xb1\xd0\xb2..."},
      // Ten letters fit a room of ten, though they take twenty bytes.
      {"\xd0\xb0\xd0\xb1\xd0\xb2\xd0\xb3\xd0\xb4\xd0\xb5\xd0\xb6\xd0\xb7\xd0\xb8\xd0\xb9", 10,
       TextEncoding::Utf8,
       "\xd0\xb0\xd0\xb1\xd0\xb2\xd0\xb3\xd0\xb4\xd0\xb5\xd0\xb6\xd0\xb7\xd0\xb8\xd0\xb9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(cutToFit(c.text, c.room, c.encoding), c.fitted);
  }
}

}  // namespace
}  // namespace vanto
