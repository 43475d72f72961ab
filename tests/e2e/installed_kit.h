// The kit installed as a user has it, bin/vanto with the programs in libexec/vanto, started on a
// session folder in tmux; with the waits and the restate steps its tests share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "expect_text.h"
#include "programs_under_test.h"
#include "screen_texts.h"
#include "temp_dir.h"
#include "tmux_session.h"
#include "trimmed.h"

namespace vanto::e2e {

inline constexpr std::string_view kEnterTheProblem = "ENTER the problem :";
inline constexpr std::string_view kBestDefinition = "Select the best redefinition now";
// The menu's entries that start restate: on the current problem, and on a new one.
inline constexpr std::string_view kRestateEntry = "1";
inline constexpr std::string_view kNewProblemEntry = "6";

class InstalledKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
    std::filesystem::create_directories(dir_.path() / "bin");
    std::filesystem::create_directories(dir_.path() / "libexec/vanto");
    std::filesystem::copy_file(VANTO_LAUNCHER, launcher());
    for (const char* program : {"menu", "restate", "ideagen"}) {
      std::filesystem::create_symlink(programsFolder() / program,
                                      dir_.path() / "libexec/vanto" / program);
    }
  }

  std::filesystem::path launcher() const { return dir_.path() / "bin/vanto"; }
  // A blank in the name, as a user's folder may have one.
  std::filesystem::path session() const { return dir_.path() / "a new session"; }

  PaneScreen startKit() {
    tmux_ = std::make_unique<TmuxSession>(
        TmuxSession::Options{{launcher().string(), session().string()}, dir_.path(), {}, 80, 25});
    return waitForText(kMenuHelp);
  }

  PaneScreen waitForText(std::string_view text) { return expectText(*tmux_, text); }
  PaneScreen waitForRow(int row, std::string_view text) {
    return waitForRowThat(row, "read \"" + std::string(text) + "\"", [&](const std::string& shown) {
      return shown == vanto::test_support::trimmed(text);
    });
  }
  PaneScreen waitForRowEnding(int row, std::string_view end) {
    return waitForRowThat(row, "ended in \"" + std::string(end) + "\"",
                          [&](const std::string& shown) { return shown.ends_with(end); });
  }

  // restate from the menu entry to its first statement entry; whileRunning is called once
  // restate shows its start screen.
  void toStatementEntry(std::string_view menuEntry = kRestateEntry,
                        const std::function<void()>& whileRunning = {}) {
    tmux_->type(std::string(menuEntry));
    waitForText(kPressAnyKeyToStart);
    if (whileRunning) whileRunning();
    tmux_->press("Space");
    waitForText(kPressAnyKeyToContinue);
    tmux_->press("Space");
    waitForText(kEnterTheProblem);
  }
  // restate from the menu entry: the statements typed, each but the last kept with K, then the
  // final definition.
  void restate(const std::vector<std::string>& statements, std::string_view definition,
               std::string_view menuEntry = kRestateEntry,
               const std::function<void()>& whileRunning = {}) {
    toStatementEntry(menuEntry, whileRunning);
    for (std::size_t i = 0; i < statements.size(); ++i) {
      tmux_->type(statements[i]);
      tmux_->press("Enter");
      waitForText(kRestateKeyPrompt);
      tmux_->type(i + 1 < statements.size() ? "K" : "M");
    }
    waitForText(kBestDefinition);
    tmux_->type(std::string(definition));
    tmux_->press("Enter");
  }

  vanto::test_support::TempDir dir_;
  std::unique_ptr<TmuxSession> tmux_;

 private:
  PaneScreen waitForRowThat(int row, const std::string& what,
                            const std::function<bool(const std::string&)>& holds) {
    auto screen = tmux_->waitFor(
        [&](const PaneScreen& s) { return holds(vanto::test_support::trimmed(s.rowText(row))); });
    EXPECT_TRUE(screen) << "row " << row << " never " << what << "; " << tmux_->failureScreen();
    return screen ? *screen : tmux_->capture();
  }
};

}  // namespace vanto::e2e
