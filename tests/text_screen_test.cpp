#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>

#include "scripted_terminal.h"
#include "trimmed.h"
#include "white_on_blue.h"

namespace vanto {
namespace {

using namespace test_support;

class TextScreenTest : public ::testing::Test {
 protected:
  std::string row(int r) const { return screen.image().rowText(r); }
  // What a row shows without its trailing blanks.
  std::string trimmedRow(int r) const { return trimmed(row(r)); }
  Attribute attributeAt(Position p) const { return screen.image().at(p).attribute; }
  void fill(char c) {
    screen.resetWindow();
    for (int r = 1; r <= kScreenRows; ++r) {
      screen.moveCursor({r, 1});
      screen.write(std::string(kScreenColumns, c));
    }
  }
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "restate"};
};

TEST_F(TextScreenTest, StartsWithWindowOneTo24InSevenOnZero) {
  EXPECT_EQ(screen.windowTop(), 1);
  EXPECT_EQ(screen.windowBottom(), 24);
  EXPECT_EQ(screen.currentAttribute(), Attribute::of(7, 0, false));
}

struct FitCase {
  int column;
  std::size_t length;
  Position first;  // where the first character lands
  Position after;  // the cursor afterwards
};

TEST_F(TextScreenTest, TextThatDoesNotFitStartsOnTheNextRow) {
  const FitCase cases[] = {
      {75, 10, {6, 1}, {6, 11}},   // does not fit: moves down first
      {71, 10, {5, 71}, {5, 81}},  // fits exactly: ends in column 80
      {1, 80, {5, 1}, {5, 81}},    // a full row from column 1
      {1, 85, {5, 1}, {6, 6}},     // longer than a row: wraps by character
      {30, 100, {6, 1}, {7, 21}},  // longer than the rest: new row, then wraps
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    screen.clearWindow();
    screen.moveCursor({5, c.column});
    screen.write(std::string(c.length, 'x'));
    EXPECT_EQ(screen.image().at(c.first).character, U'x');
    if (c.first.column > 1) {
      EXPECT_EQ(screen.image().at({c.first.row, c.first.column - 1}).character, U' ');
    }
    EXPECT_EQ(screen.cursor(), c.after);
  }
}

TEST_F(TextScreenTest, EmptyTextChangesNothingEvenInColumn81) {
  screen.moveCursor({3, 71});
  screen.write(std::string(10, 'x'));
  ASSERT_EQ(screen.cursor(), (Position{3, 81}));
  screen.write("");
  EXPECT_EQ(screen.cursor(), (Position{3, 81}));
  screen.writeLine("");
  EXPECT_EQ(screen.cursor(), (Position{4, 1}));
}

TEST_F(TextScreenTest, FullRowAndLineEndLeaveNoEmptyRow) {
  screen.moveCursor({1, 1});
  screen.writeLine(std::string(80, 'a'));
  screen.writeLine("next");
  EXPECT_EQ(row(1), std::string(80, 'a'));
  EXPECT_EQ(trimmedRow(2), "next");
  EXPECT_EQ(screen.cursor(), (Position{3, 1}));
}

TEST_F(TextScreenTest, ColumnEightyOfTheBottomRowScrollsOnlyWithTheNextCharacter) {
  screen.setWindow(10, 12);
  screen.moveCursor({10, 1});
  screen.write("top");
  screen.moveCursor({12, 71});
  screen.write("0123456789");
  EXPECT_EQ(trimmedRow(10), "top");
  EXPECT_EQ(screen.cursor(), (Position{12, 81}));
  screen.write("!");
  EXPECT_EQ(trimmedRow(10), "");
  EXPECT_EQ(row(11).substr(70), "0123456789");
  EXPECT_EQ(trimmedRow(12), "!");
}

TEST_F(TextScreenTest, LineEndScrollsTheWindowOnly) {
  fill('o');
  screen.setColours({15, 1});
  screen.setWindow(10, 12);
  screen.moveCursor({10, 1});
  screen.writeLine("first");
  screen.writeLine("second");
  screen.writeLine("third");
  screen.writeLine("fourth");
  EXPECT_EQ(row(9), std::string(80, 'o'));
  EXPECT_EQ(row(10), "third" + std::string(75, 'o'));
  EXPECT_EQ(trimmedRow(11), "fourth");
  EXPECT_EQ(trimmedRow(12), "");
  EXPECT_EQ(attributeAt({12, 40}), kWhiteOnBlue);
  EXPECT_EQ(row(13), std::string(80, 'o'));
  EXPECT_EQ(screen.cursor(), (Position{12, 1}));
}

TEST_F(TextScreenTest, LineEndOnRow25BelowTheWindowScrollsTheWindow) {
  fill('o');
  screen.setWindow(1, 24);
  screen.moveCursor({25, 1});
  screen.writeLine("below");
  EXPECT_EQ(row(25), "below" + std::string(75, 'o'));
  EXPECT_EQ(trimmedRow(24), "");
  EXPECT_EQ(screen.cursor(), (Position{24, 1}));
}

TEST_F(TextScreenTest, ClearingTouchesTheWindowRowsOnly) {
  fill('o');
  screen.setWindow(12, 25);
  screen.clearWindow();
  EXPECT_EQ(row(11), std::string(80, 'o'));
  for (int r = 12; r <= 25; ++r) EXPECT_EQ(trimmedRow(r), "") << r;
  EXPECT_EQ(screen.cursor(), (Position{12, 1}));

  fill('o');
  screen.setWindow(22, 24);
  screen.resetWindow();
  EXPECT_EQ(screen.cursor(), (Position{1, 1}));
  screen.clearWindow();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(trimmedRow(r), "") << r;
}

TEST_F(TextScreenTest, StartUpClearingKeepsRow25) {
  screen.resetWindow();
  screen.moveCursor({25, 1});
  screen.write("legend");
  screen.setWindow(1, 24);
  screen.clearWindow();
  EXPECT_EQ(trimmedRow(25), "legend");
}

struct ColourCase {
  int foreground, background;
  Attribute expected;
};

TEST_F(TextScreenTest, ColoursFollowTheModuloAndBlinkRules) {
  const ColourCase cases[] = {
      {16, 2, Attribute::of(0, 2, true)},   // blinking black on green
      {23, 0, Attribute::of(7, 0, true)},   // blinking white on black
      {26, 0, Attribute::of(10, 0, true)},  // blinking light green
      {15, 1, Attribute::of(15, 1, false)},
      {14, 12, Attribute::of(14, 4, false)},  // backgrounds 8-15 show as 0-7
      {31, 15, Attribute{0xFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.foreground);
    screen.setColours({c.foreground, c.background});
    screen.moveCursor({1, 1});
    screen.write("x");
    EXPECT_EQ(attributeAt({1, 1}), c.expected);
  }
  screen.setColours({15, 1});
  EXPECT_EQ(attributeAt({1, 1}), Attribute{0xFF}) << "cells keep their colours";
}

TEST_F(TextScreenTest, ArgumentChecksEndInIllegalFunctionCall) {
  const std::vector<std::function<void(TextScreen&)>> calls = {
      [](TextScreen& s) {
        s.setColours({32, 0});
      },
      [](TextScreen& s) {
        s.setColours({-1, 0});
      },
      [](TextScreen& s) {
        s.setColours({0, 16});
      },
      [](TextScreen& s) {
        s.moveCursor({0, 1});
      },
      [](TextScreen& s) {
        s.moveCursor({1, 81});
      },
      [](TextScreen& s) {
        s.moveCursor({1, 0});
      },
      [](TextScreen& s) {
        s.setWindow(12, 20);
        s.moveCursor({11, 1});
      },
      [](TextScreen& s) { s.setWindow(0, 5); },
      [](TextScreen& s) { s.setWindow(6, 5); },
      [](TextScreen& s) { s.setWindow(1, 26); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    ScriptedTerminal t;
    TextScreen s{t, "ideagen"};
    t.typeAfterPause("x");
    EXPECT_THROW(calls[i](s), ProgramExited);
    bool found = false;
    for (int r = 1; r <= kScreenRows; ++r) {
      found = found || t.row(r).starts_with("Illegal function call in line ");
    }
    EXPECT_TRUE(found);
  }
  // Row 25 is accepted even below the window.
  screen.setWindow(12, 20);
  screen.moveCursor({25, 80});
  EXPECT_EQ(screen.cursor(), (Position{25, 80}));
}

TEST_F(TextScreenTest, FatalMessageNamesTheCallSiteTheSameEveryTime) {
  auto messageOf = [](ErrorCode code) {
    ScriptedTerminal t;
    TextScreen s{t, "ideagen"};
    s.moveCursor({3, 10});
    t.typeAfterPause("k");
    EXPECT_EQ(outcomeOf([&] { s.fatalError(code); }), "exited 1");  // both calls from one line
    EXPECT_EQ(t.row(6).substr(0, 31), "Hit any key to return to system");
    EXPECT_EQ(t.row(5), std::string(80, ' '));
    return t.row(4);
  };
  std::string first = messageOf(ErrorCode::DiskFull);
  std::string second = messageOf(ErrorCode::FileNotFound);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(first, match,
                                std::regex("^Disk full in line ([0-9]+) of module ideagen  at "
                                           "address ([0-9A-F]{4}:[0-9A-F]{4}) *$")))
      << first;
  EXPECT_TRUE(second.starts_with("File not found in line " + match[1].str() +
                                 " of module ideagen  at address " + match[2].str()));
}

TEST_F(TextScreenTest, FatalStopDiscardsKeysTypedAheadAndWaitsForOneMore) {
  terminal.type("abc");
  terminal.typeAfterPause("z");
  EXPECT_THROW(screen.fatalError(ErrorCode::DiskFull), ProgramExited);
  EXPECT_EQ(terminal.discardedKeys(), 3);
  EXPECT_EQ(terminal.keysLeft(), 0u);

  ScriptedTerminal t;
  TextScreen s{t, "restate"};
  t.type("abc");
  EXPECT_THROW(s.fatalError(ErrorCode::DiskFull), KeysRanOut) << "keys typed ahead must not end it";
}

TEST_F(TextScreenTest, FatalLinesKeepCellColoursAndScrollTheWholeScreenAtTheBottom) {
  screen.setColours({15, 1});
  screen.setWindow(12, 20);
  screen.clearWindow();
  screen.resetWindow();
  screen.moveCursor({1, 1});
  screen.write("top line");
  screen.setWindow(12, 20);
  screen.setColours({14, 4});
  screen.moveCursor({25, 1});
  terminal.typeAfterPause("k");
  EXPECT_THROW(screen.fatalError(ErrorCode::DiskFull), ProgramExited);
  // Four line ends from row 25: the whole screen moved up by four, not only the window.
  EXPECT_EQ(trimmedRow(1), "");
  EXPECT_TRUE(trimmedRow(22).starts_with("Disk full in line"));
  EXPECT_EQ(trimmedRow(24), "Hit any key to return to system");
  EXPECT_EQ(attributeAt({12 - 4, 1}), kWhiteOnBlue) << "colour of the cell covered";
}

TEST_F(TextScreenTest, WaitKeyGivesTheKeysInTurnAndWaitAnyKeyPassesOverOne) {
  terminal.type("{F1}q{Down}a");
  EXPECT_EQ(screen.waitKey(), keys::kF1);
  EXPECT_EQ(screen.waitKey(), Key::of('q'));
  screen.waitAnyKey();
  EXPECT_EQ(screen.waitKey(), Key::of('a'));
}

TEST_F(TextScreenTest, DrawingReachesTheTerminalOnlyWhenAKeyIsAwaited) {
  screen.moveCursor({1, 1});
  screen.write("hello");
  EXPECT_EQ(terminal.row(1), std::string(80, ' '));
  terminal.type("x");
  screen.waitKey();
  EXPECT_TRUE(terminal.row(1).starts_with("hello"));
  EXPECT_EQ(terminal.shown().cursorShape, CursorShape::Hidden);
}

TEST_F(TextScreenTest, ReadLineShowsPromptAndQuestionMark) {
  screen.moveCursor({5, 1});
  terminal.type("Bob{Enter}");
  EXPECT_EQ(screen.readLine("Name"), "Bob");
  EXPECT_EQ(trimmedRow(5), "Name? Bob");
  EXPECT_EQ(screen.cursor(), (Position{6, 1}));

  screen.moveCursor({8, 1});
  terminal.type("{Enter}");
  EXPECT_EQ(screen.readLine(""), "");
  EXPECT_EQ(trimmedRow(8), "?");
  EXPECT_EQ(row(8).substr(0, 2), "? ");
}

TEST_F(TextScreenTest, ReadLineCursorIsShownOnlyWhileEditing) {
  screen.moveCursor({5, 2});
  terminal.type("ab");
  EXPECT_THROW(screen.readLine(""), KeysRanOut);
  EXPECT_EQ(terminal.shown().cursorShape, CursorShape::Underline);
  EXPECT_EQ(terminal.shown().cursor, (Position{5, 6}));

  ScriptedTerminal t;
  TextScreen s{t, "restate"};
  t.type("ab{Home}{Insert}");
  EXPECT_THROW(s.readLine(""), KeysRanOut);
  EXPECT_EQ(t.shown().cursorShape, CursorShape::HalfBlock);
  EXPECT_EQ(t.shown().cursor, (Position{1, 3}));
}

TEST_F(TextScreenTest, RejectedEntryAsksAgainBelowRedoFromStart) {
  screen.moveCursor({3, 1});
  terminal.type("a,b{Enter}\"a,b\"{Enter}");
  EXPECT_EQ(screen.readLine(""), "a,b");
  EXPECT_EQ(trimmedRow(3), "? a,b");
  EXPECT_EQ(trimmedRow(4), "");
  EXPECT_EQ(trimmedRow(5), "Redo from start");
  EXPECT_EQ(trimmedRow(6), "? \"a,b\"");
}

TEST_F(TextScreenTest, UpAfterRedoFromStartBringsBackTheRefusedLineAndEveryRefusalIsHeard) {
  std::vector<std::string> heard;
  screen.onRefusedLine([&heard](std::string_view line) { heard.emplace_back(line); });
  screen.moveCursor({3, 1});
  terminal.type("one, two{Enter}{Up}{Home}{Insert}\"{End}\"{Enter}");
  EXPECT_EQ(screen.readLine(""), "one, two");
  EXPECT_EQ(trimmedRow(5), "Redo from start");
  EXPECT_EQ(trimmedRow(6), "? \"one, two\"");
  EXPECT_EQ(heard, std::vector<std::string>{"one, two"});

  screen.moveCursor({10, 1});
  terminal.type("a,b{Enter}c,d{Enter}{Up}{Backspace}{Backspace}{Enter}");
  EXPECT_EQ(screen.readLine(""), "c");
  EXPECT_EQ(trimmedRow(16), "? c");
  EXPECT_EQ(heard, (std::vector<std::string>{"one, two", "a,b", "c,d"}));
  EXPECT_EQ(terminal.bells(), 0) << "Up only rings where nothing was refused";
}

TEST_F(TextScreenTest, TypedInPlaceDrawsTheScreenAsIfTheAcceptedLineHadComeFirst) {
  struct Case {
    const char* name;
    Position start;
    const char* keys;
    const char* accepted;
  };
  // From row 22 of a window of rows 12 to 25 the refusals scroll the window, and what they
  // scrolled away comes back.
  const Case cases[] = {
      {"one refusal", {12, 2}, "a,b{Enter}{Up}{Backspace}{Backspace}{Enter}", "a"},
      {"refusals that scroll",
       {22, 2},
       "a,b{Enter}c,d{Enter}{Up}{Backspace}{Backspace}{Enter}",
       "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedTerminal plainTerminal;
    TextScreen plain{plainTerminal, "restate"};
    ScriptedTerminal refusedTerminal;
    TextScreen refused{refusedTerminal, "restate"};
    for (TextScreen* s : {&plain, &refused}) {
      s->setWindow(12, 25);
      for (int r = 12; r <= 21; ++r) {
        s->moveCursor({r, 1});
        s->write("row " + std::to_string(r));
      }
      s->moveCursor(c.start);
    }
    plainTerminal.type(std::string(c.accepted) + "{Enter}");
    refusedTerminal.type(c.keys);
    EXPECT_EQ(plain.readLine(""), c.accepted);
    EXPECT_EQ(refused.readLine("", AfterRefusal::TypedInPlace), c.accepted);
    for (int r = 1; r <= kScreenRows; ++r) {
      EXPECT_EQ(refused.image().rowText(r), plain.image().rowText(r)) << "row " << r;
    }
    EXPECT_EQ(refused.cursor(), plain.cursor());
  }
}

TEST_F(TextScreenTest, EditedLineIsRedrawnAndErased) {
  screen.setColours({15, 1});
  screen.moveCursor({2, 1});
  terminal.type("hello{Backspace}{Backspace}{Home}J{Enter}");
  EXPECT_EQ(screen.readLine(""), "Jel");
  EXPECT_EQ(trimmedRow(2), "? Jel");
  EXPECT_EQ(attributeAt({2, 6}), kWhiteOnBlue) << "erased in the current colours";
}

TEST_F(TextScreenTest, LongLineWrapsAndScrollsInsideTheWindow) {
  fill('o');
  screen.setWindow(22, 24);
  screen.moveCursor({24, 1});
  std::string line(100, 'x');
  terminal.type(line + "{Enter}");
  EXPECT_EQ(screen.readLine(""), line);
  // The line took rows 23 and 24 after one scroll, and the line end scrolled once more.
  EXPECT_EQ(row(21), std::string(80, 'o'));
  EXPECT_EQ(row(22), "? " + std::string(78, 'x'));
  EXPECT_EQ(trimmedRow(23), std::string(22, 'x'));
  EXPECT_EQ(trimmedRow(24), "");
  EXPECT_EQ(row(25), std::string(80, 'o'));
}

TEST_F(TextScreenTest, LineEndingInColumn80MovesDownOneRowOnly) {
  screen.moveCursor({12, 4});
  screen.write("");
  screen.moveCursor({12, 2});
  terminal.type(std::string(77, 'q') + "{Enter}");
  screen.readLine("");
  EXPECT_EQ(screen.cursor(), (Position{13, 1}));
}

TEST_F(TextScreenTest, The256thCharacterRingsTheBell) {
  screen.moveCursor({1, 1});
  terminal.type(std::string(256, 'x') + "{Enter}");
  EXPECT_EQ(screen.readLine("").size(), 255u);
  EXPECT_EQ(terminal.bells(), 1);
}

TEST_F(TextScreenTest, CtrlCBreaksAfterTheTypedText) {
  screen.moveCursor({4, 1});
  terminal.type("abc{Left}{Left}{Ctrl+C}q");
  terminal.typeAfterPause("k");
  EXPECT_EQ(outcomeOf([&] { screen.readLine(""); }), "exited 130")
      << "as the interrupt signal ends a program";
  EXPECT_EQ(trimmedRow(4), "? abc*Break*");
  EXPECT_EQ(trimmedRow(5), "Hit any key to return to system");
  EXPECT_EQ(terminal.discardedKeys(), 1);
}

// Three rows of typing from column 3 scroll a two-row window at the top twice, so the start of
// the line goes above the screen. Erasing it used to put the cursor back at that start, off
// above row 1, and the next write went outside the screen's cells.
const std::string kThreeRowsOfTyping(3 * kScreenColumns, 'a');
constexpr int kSmallWindowBottom = 2;

TEST_F(TextScreenTest, ALineErasedAfterScrollingLeavesTheCursorInTheWindow) {
  screen.setWindow(1, kSmallWindowBottom);
  terminal.type(kThreeRowsOfTyping + "{Escape}{Enter}");

  EXPECT_EQ(screen.readLine(""), "");
  EXPECT_GE(screen.cursor().row, 1);
  EXPECT_LE(screen.cursor().row, kSmallWindowBottom);

  screen.write("next");
  EXPECT_NE(row(screen.cursor().row).find("next"), std::string::npos);
}

TEST_F(TextScreenTest, BreakAfterErasingAScrolledLineShowsItsMessage) {
  screen.setWindow(1, kSmallWindowBottom);
  terminal.type(kThreeRowsOfTyping + "{Escape}{Ctrl+C}");
  terminal.typeAfterPause("x");

  EXPECT_THROW(screen.readLine(""), ProgramExited);
  std::string shown;
  for (int r = 1; r <= kScreenRows; ++r) shown += terminal.row(r);
  EXPECT_NE(shown.find("*Break*"), std::string::npos);
  EXPECT_NE(shown.find("Hit any key to return to system"), std::string::npos);
}

TEST_F(TextScreenTest, InTheKitTheFatalStopStartsTheMenuAfterItsKeyWhereItCan) {
  struct Case {
    std::string name;
    int checkError;
    int execError;
    std::string ended;
  };
  const Case cases[] = {
      {"menu there", 0, 0, "started ./menu"},
      {"menu missing", ENOENT, 0, "exited 1"},
      {"menu will not start", 0, EACCES, "exited 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedTerminal t;
    TextScreen s{t, "ideagen"};
    s.startAfterFatalStop("menu");
    t.failCheckWith(c.checkError);
    t.failExecWith(c.execError);
    t.typeAfterPause("k");
    EXPECT_EQ(outcomeOf([&] { s.fatalError(ErrorCode::DiskFull); }), c.ended);
    EXPECT_EQ(t.keysLeft(), 0u) << "the key of the stop comes first";
  }
}

class Utf8ScreenTest : public TextScreenTest {
 protected:
  void SetUp() override { terminal.speakUtf8(); }
};

struct EncodedFitCase {
  const char* name;
  bool utf8;
  std::string text;
  int column;
  Position end;
};

// The fit rule and the wrap count characters, so a UTF-8 text takes one cell per character.
TEST_F(TextScreenTest, TextsTakeOneCellPerCharacterOfTheirEncoding) {
  const std::string tenAccented = "\xc3\xa9" + std::string(8, 'e') + "\xe2\x82\xac";
  const EncodedFitCase cases[] = {
      {"ten characters fit at column 71", true, tenAccented, 71, {3, 81}},
      {"as bytes they do not", false, tenAccented, 71, {4, 14}},
      {"eleven characters do not fit", true, tenAccented + "x", 71, {4, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedTerminal t;
    if (c.utf8) t.speakUtf8();
    TextScreen s{t, "restate"};
    s.moveCursor({3, c.column});
    s.write(c.text);
    EXPECT_EQ(s.cursor(), c.end);
  }
}

TEST_F(Utf8ScreenTest, CellsHoldOnlyWhatTheTerminalShowsInOneCell) {
  screen.moveCursor({2, 1});
  screen.write("caf\xc3\xa9 \xe4\xb8\xad \xff| \xce\xa9");
  EXPECT_EQ(trimmedRow(2), "caf\xc3\xa9 ? ?| \xce\xa9");
  EXPECT_EQ(screen.image().at({2, 4}).character, U'\u00e9');

  ScriptedTerminal bytes;
  TextScreen asBytes{bytes, "restate"};
  asBytes.moveCursor({2, 1});
  asBytes.write("caf\xc3\xa9\x07");
  EXPECT_EQ(test_support::trimmed(asBytes.image().rowText(2)), "caf???");
}

TEST_F(Utf8ScreenTest, ReadLineTypesAndEditsUtf8) {
  screen.moveCursor({5, 1});
  terminal.type("nave{Left}{Left}{Insert}\u00ef\u00ef{Backspace}{End} \u20ac5{Enter}");
  EXPECT_EQ(screen.readLine("Price"),
            "na\xc3\xafve \xe2\x82\xac"
            "5");
  EXPECT_EQ(trimmedRow(5),
            "Price? na\xc3\xafve \xe2\x82\xac"
            "5");
  EXPECT_EQ(screen.cursor(), (Position{6, 1}));
  EXPECT_EQ(terminal.bells(), 0);
}

TEST_F(Utf8ScreenTest, TheLimitOf255CountsCharacters) {
  screen.moveCursor({1, 1});
  std::string line;
  for (int i = 0; i < 256; ++i) line += "\xc3\xa9";
  terminal.type(line + "{Enter}");
  EXPECT_EQ(screen.readLine("").size(), 2u * 255u);
  EXPECT_EQ(terminal.bells(), 1);
}

TEST_F(TextScreenTest, CLocaleRefusesCharactersOutsideAscii) {
  screen.moveCursor({1, 1});
  terminal.type("caf\u00e9{Enter}");
  EXPECT_EQ(screen.readLine(""), "caf");
  EXPECT_EQ(terminal.bells(), 1);
}

TEST_F(TextScreenTest, StartProgramReplacesThisOneByTheProgramInTheCurrentDirectory) {
  screen.moveCursor({10, 5});
  EXPECT_EQ(outcomeOf([&] { screen.startProgram("menu"); }), "started ./menu");
  EXPECT_EQ(screen.cursor(), (Position{11, 1})) << "a line end first";
}

TEST_F(TextScreenTest, AProgramThatCannotBeStartedIsAFatalStopWithItsErrorText) {
  struct Case {
    int checkError;  // of looking for the program
    int execError;   // of starting it
    std::string_view text;
  };
  const Case cases[] = {
      {ENOENT, 0, "File not found"},
      {EACCES, 0, "Path/File access error"},
      {EMFILE, 0, "Too many files"},
      {0, EACCES, "Path/File access error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptedTerminal t;
    TextScreen s{t, "restate"};
    t.failCheckWith(c.checkError);
    t.failExecWith(c.execError);
    s.moveCursor({1, 1});
    t.typeAfterPause("k");
    EXPECT_THROW(s.startProgram("menu"), ProgramExited);
    // A failed look-up stops before the line end that goes with handing over.
    int messageRow = c.checkError != 0 ? 2 : 3;
    EXPECT_TRUE(t.row(messageRow).starts_with(std::string(c.text) + " in line "))
        << t.row(messageRow);
  }
}

}  // namespace
}  // namespace vanto
