#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vanto {
namespace {

struct DecodeCase {
  std::string name;
  std::string bytes;
  std::vector<Key> keys;  // what the bytes give, held bytes settled by a time-out at the end
};

// The time-out must come after the feed: a lone "\x1b" gives nothing from feed, as a sequence
// might follow, and becomes kEscape only here.
std::vector<Key> decodeAll(KeyDecoder& decoder, std::string_view bytes) {
  std::vector<Key> keys = decoder.feed(bytes);
  for (Key key : decoder.timeOut()) keys.push_back(key);
  return keys;
}

// Whatever cannot be matched is still used up as one unknown key, so the tail of a sequence does
// not turn into typed letters: "\x1b[Zq" gives unknown and then q. A byte that cuts a sequence
// short keeps its own meaning, as the Enter after "\x1b[1" does.
TEST(KeyDecoder, TerminalFormsGiveTheirPcKeys) {
  using namespace keys;
  const Key unknown = kUnknown;
  // The NUL case builds its string by count, because a literal would end at the NUL. In the second
  // Alt case the literal is split after "\x1b", since a hex escape takes in all hex digits that
  // follow and would swallow the 1.
  const DecodeCase cases[] = {
      {"plain characters and controls",
       "aZ \t\x03",
       {Key::of('a'), Key::of('Z'), kSpace, kTab, kCtrlC}},
      {"Enter as CR or LF", "\r\n", {kEnter, kEnter}},
      {"Backspace as DEL or BS", "\x7f\b", {kBackspace, kBackspace}},
      {"NUL has no key", std::string(1, '\0'), {unknown}},
      {"xterm arrows and Home, End",
       "\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F",
       {kUp, kDown, kRight, kLeft, kHome, kEnd}},
      {"SS3 arrows and Home, End (keypad transmit mode)",
       "\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF",
       {kUp, kDown, kRight, kLeft, kHome, kEnd}},
      {"VT220 editing block",
       "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
       {kHome, kInsert, kDelete, kEnd, kPageUp, kPageDown}},
      {"rxvt Home and End", "\x1b[7~\x1b[8~", {kHome, kEnd}},
      {"xterm Ctrl forms",
       "\x1b[1;5D\x1b[1;5C\x1b[1;5F\x1b[1;5H",
       {kCtrlLeft, kCtrlRight, kCtrlEnd, kCtrlHome}},
      {"VT220 Ctrl forms", "\x1b[4;5~\x1b[1;5~", {kCtrlEnd, kCtrlHome}},
      {"old xterm SS3 Ctrl forms", "\x1bO5D\x1bO5C", {kCtrlLeft, kCtrlRight}},
      {"rxvt Ctrl forms",
       "\x1bOd\x1bOc\x1b[8^\x1b[7^",
       {kCtrlLeft, kCtrlRight, kCtrlEnd, kCtrlHome}},
      {"modifiers without a PC key",
       "\x1b[1;2D\x1b[1;3C\x1b[1;6D\x1b[3;5~\x1b[1;5A\x1bOa\x1b[2$",
       {unknown, unknown, unknown, unknown, unknown, unknown, unknown}},
      {"F1-F4 as SS3 (xterm, VT220)", "\x1bOP\x1bOQ\x1bOR\x1bOS", {kF1, kF2, kF3, kF4}},
      {"F1-F5 as rxvt numbers",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {kF1, kF2, kF3, kF4, kF5}},
      {"F1-F5 of the Linux console",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {kF1, kF2, kF3, kF4, kF5}},
      {"F6-F12",
       "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {kF6, kF7, kF8, kF9, kF10, kF11, kF12}},
      {"Alt with a letter", "\x1bq\x1bM", {Key::scan(16), Key::scan(50)}},
      {"Alt with anything else",
       "\x1b"
       "1\x1b\xc3\xa9"
       "x",
       {unknown, unknown, Key::of('x')}},
      {"keypad Enter", "\x1bOM", {kEnter}},
      {"unknown sequences stay one key each",
       "\x1b[99~\x1b[Zq\x1b[[Zq",
       {unknown, unknown, Key::of('q'), unknown, Key::of('q')}},
      {"a UTF-8 character is one unknown key",
       "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80!",
       {unknown, unknown, unknown, Key::of('!')}},
      {"a stray byte, a lead cut short", "\x80\xc3z", {unknown, unknown, Key::of('z')}},
      {"Escape twice", "\x1b\x1b[A", {kEscape, kUp}},
      {"a sequence cut by a control byte", "\x1b[1\r", {unknown, kEnter}},
      {"a lone Escape, settled by the time-out", "\x1b", {kEscape}},
      {"a truncated sequence, settled by the time-out", "\x1b[1;5", {unknown}},
      {"a truncated SS3, settled by the time-out", "\x1bO", {unknown}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new decoder for each case keeps bytes held in one from changing the keys of the next.
    KeyDecoder decoder;
    EXPECT_EQ(decodeAll(decoder, c.bytes), c.keys);
    EXPECT_FALSE(decoder.holding());
  }
}

// Here too, bytes that form no character are grouped: the six ill-formed bytes give three unknown
// keys, not six. Alt with such a character is a single unknown key, without the character
// following as a key of its own.
TEST(KeyDecoder, InUtf8ACharacterOutsideAsciiIsItsOwnKey) {
  using namespace keys;
  const Key unknown = kUnknown;
  const DecodeCase cases[] = {
      {"two, three and four bytes",
       "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80!",
       {Key::of(U'\u00e9'), Key::of(U'\u20ac'), Key::of(U'\U0001F600'), Key::of('!')}},
      {"ill-formed: overlong, surrogate, stray",
       "\xc0\xaf\xed\xa0\x80\x80",
       {unknown, unknown, unknown}},
      {"a lead cut short by ASCII", "\xc3z", {unknown, Key::of('z')}},
      {"Alt with a letter outside ASCII", "\x1b\xc3\xa9", {unknown}},
      {"a character cut short, settled by the time-out", "\xe2\x82", {unknown}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder(TextEncoding::Utf8);
    EXPECT_EQ(decodeAll(decoder, c.bytes), c.keys);
  }
}

TEST(KeyDecoder, BytesSplitAcrossReadsGiveTheSameKeys) {
  // The time-out is not used in this test, so each sequence must be settled by its own last byte.
  // The character \xc3\xa9 gives a single unknown key even when its two bytes arrive separately,
  // because this decoder is not set to UTF-8.
  const std::string bytes = "a\x1b[1;5D\x1bOP\xc3\xa9\x1b[[Bz";
  const std::vector<Key> expected{Key::of('a'),   keys::kCtrlLeft, keys::kF1,
                                  keys::kUnknown, keys::kF2,       Key::of('z')};
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (char byte : bytes) {
    for (Key key : decoder.feed(std::string(1, byte))) keys.push_back(key);
  }
  EXPECT_EQ(keys, expected);
  EXPECT_FALSE(decoder.holding());
}

TEST(KeyDecoder, HeldBytesWaitForTheTimeOutOrTheNextByte) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.feed("\x1b").empty());
  EXPECT_TRUE(decoder.holding());
  EXPECT_TRUE(decoder.feed("[").empty());
  // The Escape, the bracket and the D came in three reads but make one Left key, with no Escape or
  // bracket given out before it.
  EXPECT_EQ(decoder.feed("D"), std::vector<Key>{keys::kLeft});
  EXPECT_TRUE(decoder.timeOut().empty()) << "nothing held, nothing to settle";

  EXPECT_TRUE(decoder.feed("\x1b").empty());
  // Clearing drops the held Escape without giving a key; had it stayed, the A after it would have
  // been read as Alt with a letter.
  decoder.clear();
  EXPECT_FALSE(decoder.holding());
  EXPECT_EQ(decoder.feed("A"), std::vector<Key>{Key::of('A')}) << "the Escape was forgotten";

  // No key is that long: its first 16 bytes are given up at once instead of held for ever, and
  // what follows them is read afresh.
  std::vector<Key> expected{keys::kUnknown};
  // The 16 bytes given up are the Escape, the bracket and 14 of the 20 digits, which leaves 6
  // digits to be read as plain keys.
  expected.insert(expected.end(), 6, Key::of('1'));
  EXPECT_EQ(decoder.feed("\x1b[" + std::string(20, '1')), expected);
  EXPECT_FALSE(decoder.holding());
}

}  // namespace
}  // namespace vanto
