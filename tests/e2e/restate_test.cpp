// One whole run of the real restate in a real terminal, from the start screen to the menu.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "program_run.h"
#include "trimmed.h"

namespace {

using vanto::kBlue;
using vanto::kBrightWhite;
using namespace vanto::e2e;
using vanto::test_support::fullRow;

class RestateEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
    run_.placeStandIn(Program::Menu);
    run_.start(Program::Restate);
  }

  std::optional<PaneScreen> waitForRow(int row, int column, std::string_view text) {
    return run_.session().waitForTextAt(row, column, text);
  }

  std::string failureScreen() const { return run_.failureScreen(); }

  void expectWhiteOnBlue(const PaneScreen& screen, int row, int column) {
    EXPECT_EQ(screen.at(row, column).foreground, kBrightWhite) << "row " << row;
    EXPECT_EQ(screen.at(row, column).background, kBlue) << "row " << row;
  }

  ProgramRun run_;
};

TEST_F(RestateEndToEndTest, FromTheStartScreenToTheMenuWithTheDefinitionSaved) {
  auto start = waitForRow(17, 20, "Press any key to start ");
  ASSERT_TRUE(start) << failureScreen();
  expectWhiteOnBlue(*start, 1, 1);
  expectWhiteOnBlue(*start, 17, 20);
  expectWhiteOnBlue(*start, 24, 80);

  run_.session().press("x");
  auto first = waitForRow(9, 1, "                   Press any key to continue ");
  ASSERT_TRUE(first) << failureScreen();
  EXPECT_EQ(first->rowText(2).substr(35, 7), " VANTO ");

  run_.session().press("Enter");
  auto second = waitForRow(11, 9, "ENTER the problem :");
  ASSERT_TRUE(second) << failureScreen();
  EXPECT_EQ(second->rowText(12), fullRow(" ? "));
  EXPECT_TRUE(run_.waitForCursor(kRestateStatementEntry)) << failureScreen();
  expectWhiteOnBlue(*second, 11, 9);

  run_.session().type("cut costs");
  run_.session().press("Enter");
  auto restated = waitForRow(14, 3, std::string(kRestateKeyPrompt));
  ASSERT_TRUE(restated) << failureScreen();
  EXPECT_EQ(restated->rowText(12), fullRow(" ? cut costs"));
  EXPECT_TRUE(restated->rowText(13).starts_with("  how to ")) << failureScreen();
  expectWhiteOnBlue(*restated, 13, 3);

  // Keep it; RETURN alone then restates over the next entry's "? ".
  run_.session().press("K");
  ASSERT_TRUE(waitForRow(17, 1, " Enter another statement or press return")) << failureScreen();
  ASSERT_TRUE(waitForRow(14, 2, "? ")) << failureScreen();
  run_.session().press("Enter");
  auto again = waitForRow(15, 3, std::string(kRestateKeyPrompt));
  ASSERT_TRUE(again) << failureScreen();
  EXPECT_TRUE(again->rowText(13).starts_with("  how to ")) << "the kept one stays";
  EXPECT_TRUE(again->rowText(14).starts_with("  how to ")) << failureScreen();

  run_.session().press("M");
  auto asking = waitForRow(18, 1, " Select the best redefinition now for brainstormining");
  ASSERT_TRUE(asking) << failureScreen();
  EXPECT_TRUE(run_.waitForCursor({19, 3, true})) << failureScreen();

  run_.session().type("say \"no\", politely");
  run_.session().press("Enter");
  // An unquoted comma is refused by the line entry; the quoted form is taken whole.
  ASSERT_TRUE(run_.waitForText("Redo from start")) << failureScreen();
  run_.session().type("\"say no, politely\"");
  run_.session().press("Enter");
  EXPECT_EQ(run_.waitForEnd(), 0) << failureScreen();
  EXPECT_TRUE(run_.standInStarted()) << "the menu was not started";
  EXPECT_EQ(run_.read("def"), "\"say no, politely\"\r\n");
}

}  // namespace
