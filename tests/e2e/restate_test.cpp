// One whole run of the real restate in a real terminal, from the start screen to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "console/colours.h"
#include "temp_dir.h"
#include "tmux_session.h"
#include "trimmed.h"

namespace {

using vanto::kBlue;
using vanto::kBrightWhite;
using namespace vanto::e2e;
using vanto::test_support::fullRow;

constexpr std::string_view kMenuReached = "MENU REACHED";
constexpr std::string_view kMenuMarker = "menu.ran";
// Stands in for the launcher: leaves a mark, says so and stays, so the screen can be read.
constexpr std::string_view kMenuScript =
    "#!/bin/sh\n"
    "echo reached > menu.ran\n"
    "printf 'MENU REACHED'\n"
    "sleep 60\n";

const std::string kKeyPrompt =
    "  Press 'K' to keep , SPACE BAR to delete or 'M'to go back to the menu";

class RestateEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
    dir_.write("menu", kMenuScript);
    std::filesystem::permissions(dir_.path() / "menu", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    session_ = std::make_unique<TmuxSession>(
        TmuxSession::Options{{std::string(VANTO_BIN_DIR) + "/restate"}, dir_.path(), {}, 80, 25});
  }

  std::optional<PaneScreen> waitForRow(int row, int column, std::string_view text) {
    return session_->waitForTextAt(row, column, text);
  }

  std::string failureScreen() const { return session_->failureScreen(); }

  void expectWhiteOnBlue(const PaneScreen& screen, int row, int column) {
    EXPECT_EQ(screen.at(row, column).foreground, kBrightWhite) << "row " << row;
    EXPECT_EQ(screen.at(row, column).background, kBlue) << "row " << row;
  }

  vanto::test_support::TempDir dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(RestateEndToEndTest, FromTheStartScreenToTheMenuWithTheDefinitionSaved) {
  auto start = waitForRow(17, 20, "Press any key to start ");
  ASSERT_TRUE(start) << failureScreen();
  expectWhiteOnBlue(*start, 1, 1);
  expectWhiteOnBlue(*start, 17, 20);
  expectWhiteOnBlue(*start, 24, 80);

  session_->press("x");
  auto first = waitForRow(9, 1, "                   Press any key to continue ");
  ASSERT_TRUE(first) << failureScreen();
  EXPECT_EQ(first->rowText(2).substr(35, 7), " VANTO ");

  session_->press("Enter");
  auto second = waitForRow(11, 9, "ENTER the problem :");
  ASSERT_TRUE(second) << failureScreen();
  EXPECT_EQ(second->rowText(12), fullRow(" ? "));
  EXPECT_TRUE(session_->waitForCursor({12, 4, true})) << failureScreen();
  expectWhiteOnBlue(*second, 11, 9);

  session_->type("cut costs");
  session_->press("Enter");
  auto restated = waitForRow(14, 1, kKeyPrompt);
  ASSERT_TRUE(restated) << failureScreen();
  EXPECT_EQ(restated->rowText(12), fullRow(" ? cut costs"));
  EXPECT_TRUE(restated->rowText(13).starts_with("  how to ")) << failureScreen();
  expectWhiteOnBlue(*restated, 13, 3);

  // Keep it; RETURN alone then restates over the next entry's "? ".
  session_->press("K");
  ASSERT_TRUE(waitForRow(17, 1, " Enter another statement or press return")) << failureScreen();
  ASSERT_TRUE(waitForRow(14, 2, "? ")) << failureScreen();
  session_->press("Enter");
  auto again = waitForRow(15, 1, kKeyPrompt);
  ASSERT_TRUE(again) << failureScreen();
  EXPECT_TRUE(again->rowText(13).starts_with("  how to ")) << "the kept one stays";
  EXPECT_TRUE(again->rowText(14).starts_with("  how to ")) << failureScreen();

  session_->press("M");
  auto asking = waitForRow(18, 1, " Select the best redefinition now for brainstormining");
  ASSERT_TRUE(asking) << failureScreen();
  EXPECT_TRUE(session_->waitForCursor({19, 3, true})) << failureScreen();

  session_->type("say \"no\", politely");
  session_->press("Enter");
  // An unquoted comma is refused by the line entry; the quoted form is taken whole.
  ASSERT_TRUE(session_->waitForText("Redo from start")) << failureScreen();
  session_->type("\"say no, politely\"");
  session_->press("Enter");
  ASSERT_TRUE(session_->waitForText(kMenuReached)) << failureScreen();
  EXPECT_EQ(dir_.read(std::string(kMenuMarker)), "reached\n");
  EXPECT_EQ(dir_.read("def"), "\"say no, politely\"\r\n");
}

}  // namespace
