#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <span>

namespace vanto {
namespace {

struct EditCase {
  const char* name;
  const char* keys;
  const char* text;
  std::size_t position;
  bool insertMode;
};

// Types each case's keys into a new editor and checks where they leave it.
void expectEdits(std::span<const EditCase> cases, TextEncoding encoding) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor(encoding);
    auto keys = parseKeys(c.keys);
    ASSERT_TRUE(keys);
    for (Key key : *keys) editor.apply(key);
    EXPECT_EQ(editor.text(), c.text);
    EXPECT_EQ(editor.position(), c.position);
    EXPECT_EQ(editor.insertMode(), c.insertMode);
  }
}

TEST(LineEditor, EveryEditingKey) {
  const EditCase cases[] = {
      {"typing appends", "abc", "abc", 3, false},
      {"overwrite replaces", "abc{Home}X", "Xbc", 1, false},
      {"insert pushes right", "abc{Home}{Insert}X", "Xabc", 1, true},
      {"insert toggles back", "abc{Home}{Insert}{Insert}X", "Xbc", 1, false},
      {"backspace deletes before", "abc{Backspace}", "ab", 2, false},
      {"backspace at start deletes under", "abc{Home}{Backspace}", "bc", 0, false},
      {"backspace on empty line", "{Backspace}", "", 0, false},
      {"delete deletes under", "abc{Left}{Left}{Delete}", "ac", 1, false},
      {"delete at end does nothing", "abc{Delete}", "abc", 3, false},
      {"left stops at start", "ab{Left}{Left}{Left}", "ab", 0, false},
      {"right moves on", "abc{Home}{Right}", "abc", 1, false},
      {"right at end appends a blank", "ab{Right}{Right}", "ab  ", 4, false},
      {"home and end", "abc{Home}{End}", "abc", 3, false},
      {"ctrl+left to previous word", "one two{Ctrl+Left}", "one two", 4, false},
      {"ctrl+left over punctuation", "one, two{Ctrl+Left}{Ctrl+Left}", "one, two", 0, false},
      {"ctrl+right to next word", "one two{Home}{Ctrl+Right}", "one two", 4, false},
      {"ctrl+right at last word goes to end", "one two{Home}{Ctrl+Right}{Ctrl+Right}", "one two", 7,
       false},
      {"ctrl+end cuts the rest", "abcdef{Left}{Left}{Left}{Ctrl+End}", "abc", 3, false},
      {"escape wipes the line", "abc{Escape}", "", 0, false},
      {"tab to the next stop", "ab{Tab}c", "ab      c", 9, false},
      {"tab on a stop gives eight", "{Tab}", "        ", 8, false},
      {"moving keys leave insert mode", "ab{Insert}{Left}", "ab", 1, false},
      {"escape leaves insert mode", "ab{Insert}{Escape}", "", 0, false},
      {"ctrl+end leaves insert mode", "ab{Insert}{Ctrl+End}", "ab", 2, false},
      {"delete keeps insert mode", "ab{Insert}{Left}{Insert}{Delete}", "a", 1, true},
      {"function keys do nothing", "a{F1}{F12}", "a", 1, false},
      {"refused keys do nothing", "a{Up}{PageDown}{Ctrl+Home}{Alt+x}{Unknown}", "a", 1, false},
  };
  expectEdits(cases, TextEncoding::Bytes);
}

// The line is edited by characters; its text is their UTF-8 bytes.
TEST(LineEditor, Utf8CharactersAreEditedWhole) {
  const EditCase cases[] = {
      {"typing appends", "caf\u00e9", "caf\xc3\xa9", 4, false},
      {"overwrite replaces a character by one of another length", "\u20acuro{Home}E", "Euro", 1,
       false},
      {"overwrite with a longer one", "euro{Home}\u20ac", "\xe2\x82\xacuro", 1, false},
      {"insert pushes right", "\u0416\u0443\u043a{Home}{Insert}\u03a9",
       "\xce\xa9\xd0\x96\xd1\x83\xd0\xba", 1, true},
      {"backspace deletes the whole character", "na\u00efve{Left}{Left}{Backspace}", "nave", 2,
       false},
      {"delete deletes the whole character", "na\u00efve{Home}{Right}{Right}{Delete}", "nave", 2,
       false},
      {"ctrl+end cuts at a character", "\u00e9t\u00e9{Home}{Right}{Ctrl+End}", "\xc3\xa9", 1,
       false},
      {"tab counts characters", "\u00e9{Tab}x", "\xc3\xa9       x", 9, false},
      // Word moves stop at ASCII letters and digits only, as over the bytes of the line.
      {"ctrl+left takes a letter outside ASCII for a gap", "na\u00efve{Ctrl+Left}", "na\xc3\xafve",
       3, false},
      {"ctrl+right likewise", "na\u00efve{Home}{Ctrl+Right}", "na\xc3\xafve", 3, false},
      {"wide characters refused", "a\u4e2d\U0001F600", "a", 1, false},
      {"combining marks refused", "e\u0301", "e", 1, false},
      {"invisible marks refused", "a\u200b\u00ad", "a", 1, false},
  };
  expectEdits(cases, TextEncoding::Utf8);
}

TEST(LineEditor, OnlyAsciiIsTypedInTheCLocale) {
  LineEditor editor(TextEncoding::Bytes);
  EXPECT_EQ(editor.apply(Key::of(U'\u00e9')), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.apply(Key::of(U'\u00c3')), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.text(), "");
  LineEditor utf8(TextEncoding::Utf8);
  EXPECT_EQ(utf8.apply(Key::of(U'\u4e2d')), LineEditor::Outcome::Bell);
  EXPECT_EQ(utf8.apply(Key::of(U'\u00e9')), LineEditor::Outcome::Edited);
}

TEST(LineEditor, TheLimitCountsCharactersNotBytes) {
  LineEditor editor(TextEncoding::Utf8);
  for (int i = 0; i < 255; ++i) {
    ASSERT_EQ(editor.apply(Key::of(U'\u20ac')), LineEditor::Outcome::Edited);
  }
  EXPECT_EQ(editor.apply(Key::of(U'a')), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.characters().size(), 255u);
  EXPECT_EQ(editor.text().size(), 3u * 255u);
}

TEST(LineEditor, OutcomesTellTheScreenWhatToDo) {
  LineEditor editor;
  EXPECT_EQ(editor.apply(Key::of('a')), LineEditor::Outcome::Edited);
  EXPECT_EQ(editor.apply(keys::kUp), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.apply(Key::of('\x01')), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.apply(keys::kUnknown), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.apply(Key::scan(63)), LineEditor::Outcome::Ignored);
  EXPECT_EQ(editor.apply(keys::kCtrlC), LineEditor::Outcome::Break);
  EXPECT_EQ(editor.apply(keys::kEnter), LineEditor::Outcome::Enter);
}

TEST(LineEditor, UpAtTheEmptyLineBringsBackTheRefusedOneAndRingsOtherwise) {
  struct Case {
    const char* name;
    const char* refused;
    const char* keys;
    const char* text;
    std::size_t position;
    LineEditor::Outcome lastOutcome;
  };
  const Case cases[] = {
      {"brought back, position at its end", "a,b", "{Up}", "a,b", 3, LineEditor::Outcome::Edited},
      {"edited on from there", "a,b", "{Up}{Backspace}{Backspace}", "a", 1,
       LineEditor::Outcome::Edited},
      {"once only: the line is no longer empty", "a,b", "{Up}{Up}", "a,b", 3,
       LineEditor::Outcome::Bell},
      {"not over what is typed", "a,b", "x{Up}", "x", 1, LineEditor::Outcome::Bell},
      {"again once the line is wiped", "a,b", "x{Escape}{Up}", "a,b", 3,
       LineEditor::Outcome::Edited},
      {"nothing refused: the bell", "", "{Up}", "", 0, LineEditor::Outcome::Bell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string_view refused = c.refused;
    LineEditor editor(TextEncoding::Bytes, std::u32string(refused.begin(), refused.end()));
    auto keys = parseKeys(c.keys);
    ASSERT_TRUE(keys);
    LineEditor::Outcome outcome = LineEditor::Outcome::Edited;
    for (Key key : *keys) outcome = editor.apply(key);
    EXPECT_EQ(editor.text(), c.text);
    EXPECT_EQ(editor.position(), c.position);
    EXPECT_EQ(outcome, c.lastOutcome);
  }
}

// A line started with a text, as a correction starts with what is to be corrected.
TEST(LineEditor, AStartedLineIsEditedFromItsEnd) {
  LineEditor editor(TextEncoding::Bytes, U"a,b");
  editor.startWith(U"tar the roof");
  EXPECT_EQ(editor.position(), 12u);
  EXPECT_EQ(editor.apply(keys::kUp), LineEditor::Outcome::Bell);
  editor.apply(Key::of('s'));
  EXPECT_EQ(editor.text(), "tar the roofs");
}

TEST(LineEditor, LineStopsAt255Characters) {
  LineEditor editor;
  for (int i = 0; i < 255; ++i) ASSERT_EQ(editor.apply(Key::of('x')), LineEditor::Outcome::Edited);
  EXPECT_EQ(editor.apply(Key::of('y')), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.apply(keys::kRight), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.apply(keys::kTab), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.text(), std::string(255, 'x'));
  // Overwriting inside a full line does not make it longer, so it is allowed.
  editor.apply(keys::kHome);
  EXPECT_EQ(editor.apply(Key::of('y')), LineEditor::Outcome::Edited);
  editor.apply(keys::kInsert);
  EXPECT_EQ(editor.apply(Key::of('z')), LineEditor::Outcome::Bell);
  EXPECT_EQ(editor.text().size(), 255u);
  EXPECT_EQ(editor.text().front(), 'y');
}

TEST(LineEditor, TabNearTheLimitTakesWhatFits) {
  LineEditor editor;
  for (int i = 0; i < 250; ++i) editor.apply(Key::of('x'));
  EXPECT_EQ(editor.apply(keys::kTab), LineEditor::Outcome::Edited);
  EXPECT_EQ(editor.text().size(), 255u);
}

struct ParseCase {
  const char* line;
  std::optional<std::string> value;
};

TEST(ParseEntry, ValuesAndRejections) {
  const ParseCase cases[] = {
      {"", ""},
      {"     ", ""},
      {"  word  ", "word"},
      {"two words", "two words"},
      {"a,b", std::nullopt},
      {"a ,", std::nullopt},
      {",", std::nullopt},
      {"\"a,b\"", "a,b"},
      {"  \" spaced , kept \"  ", " spaced , kept "},
      {"\"open quote, to the end", "open quote, to the end"},
      {"\"quoted\" tail", std::nullopt},
      {"\"quoted\",", std::nullopt},
      {"\"\"", ""},
      {"say \"hi\"", "say \"hi\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(parseEntry(c.line), c.value);
  }
}

// The line a text is started with reads back as that text, whatever it holds.
TEST(EntryOf, ReadsBackAsTheText) {
  struct Case {
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"tar the roof", "tar the roof"},
      {"", ""},
      {"sell 12\" pizzas", "sell 12\" pizzas"},
      {"a, b", "\"a, b\""},
      {" spaced ", "\" spaced \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(entryOf(c.text), c.line);
    EXPECT_EQ(parseEntry(c.line), c.text);
  }
}

}  // namespace
}  // namespace vanto
