// Inputs the fuzzers found faults with, kept as cases of the behaviour that is now sound.
#include <gtest/gtest.h>

#include <string>

#include "scripted_terminal.h"
#include "text_screen.h"

namespace vanto {
namespace {

using testing::ProgramExited;
using testing::ScriptedTerminal;

constexpr int kSmallWindowTop = 1;
constexpr int kSmallWindowBottom = 2;
// Three rows of typing from column 3 scroll a two-row window twice, so the start of the line
// goes above the screen.
const std::string kThreeRowsOfTyping(3 * kScreenColumns, 'a');

// A long line typed into a small window at the top, then erased: the cursor used to be put back
// at the line's start, which had scrolled off above row 1, and the next write went outside the
// screen's cells.
TEST(FuzzRegression, LineErasedAfterScrollingEndsOnScreen) {
  ScriptedTerminal terminal;
  TextScreen screen(terminal, "restate");
  screen.setWindow(kSmallWindowTop, kSmallWindowBottom);
  terminal.type(kThreeRowsOfTyping + "{Escape}{Enter}");

  EXPECT_EQ(screen.readLine(""), "");
  EXPECT_GE(screen.cursor().row, kSmallWindowTop);
  EXPECT_LE(screen.cursor().row, kSmallWindowBottom);

  screen.write("next");
  EXPECT_NE(screen.image().rowText(screen.cursor().row).find("next"), std::string::npos);
}

TEST(FuzzRegression, BreakAfterErasingAScrolledLineShowsItsMessage) {
  ScriptedTerminal terminal;
  TextScreen screen(terminal, "restate");
  screen.setWindow(kSmallWindowTop, kSmallWindowBottom);
  terminal.type(kThreeRowsOfTyping + "{Escape}{Ctrl+C}");
  terminal.typeAfterPause("x");

  EXPECT_THROW(screen.readLine(""), ProgramExited);
  std::string shown;
  for (int row = 1; row <= kScreenRows; ++row) shown += terminal.row(row);
  EXPECT_NE(shown.find("*Break*"), std::string::npos);
  EXPECT_NE(shown.find("Hit any key to return to system"), std::string::npos);
}

}  // namespace
}  // namespace vanto
