// The whole kit in a real terminal, as a user meets it: the launcher sets up a fresh session
// folder and starts the menu, which runs restate and ideagen and gets control back from both;
// the ideas are marked, a report is written, and a second ideagen run loses nothing of the first.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "tmux_session.h"

namespace {

using vanto::e2e::PaneScreen;
using vanto::e2e::TmuxSession;

namespace fs = std::filesystem;

constexpr std::string_view kBanner =
    "************************************ VANTO ************************************";
constexpr std::string_view kMenuHelp = "Press a number or a first letter";
constexpr std::string_view kPressAnyKeyToStart = "Press any key to start";
constexpr std::string_view kPressAnyKeyToContinue = "Press any key to continue";
constexpr std::string_view kEnterTheProblem = "ENTER the problem :";
constexpr std::string_view kKeepPrompt = "Press 'K' to keep";
constexpr std::string_view kBestDefinition = "Select the best redefinition now";
constexpr std::string_view kMenuKeyPrompt = "enter M otherwise press RETURN";
constexpr std::string_view kOwnIdeaPhrase = "ENTER ONE IDEA OF YOUR OWN";
constexpr std::string_view kAreYouSure = "are you sure ? y/n.";
constexpr std::string_view kPressAnyKey = "press any key";
constexpr std::string_view kTellMe = "Tell me any idea";
constexpr std::string_view kAnyMore = "Any more ?";
constexpr std::string_view kMenuQuestionEnd = "Enter y/n.";
constexpr std::string_view kReviewHeads = " P E  Idea";
constexpr std::string_view kReportWritten = " Report written to ";

constexpr std::string_view kProblem = "the roof leaks when it rains";
constexpr std::string_view kDefinition = "stop the roof leaking";
constexpr int kProblemRow = 5;
constexpr int kCountsRow = 10;
constexpr int kFirstIdeaRow = 7;
constexpr int kMessageRow = 18;
constexpr int kBrightWhite = 15;
constexpr int kBlue = 1;

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string run(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  char buffer[256];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  int raw = pipe ? ::pclose(pipe) : -1;
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

class KitTest : public ::testing::Test {
 protected:
  // The launcher installed as it would be: bin/vanto, and the programs in libexec/vanto.
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed; it runs these tests";
    fs::create_directories(dir_.path() / "bin");
    fs::create_directories(dir_.path() / "libexec/vanto");
    fs::copy_file(VANTO_LAUNCHER, launcher());
    for (const char* program : {"menu", "restate", "ideagen"}) {
      fs::create_symlink(fs::path(VANTO_BIN_DIR) / program,
                         dir_.path() / "libexec/vanto" / program);
    }
  }

  fs::path launcher() const { return dir_.path() / "bin/vanto"; }
  fs::path session() const { return dir_.path() / "a new session"; }

  PaneScreen waitForText(std::string_view text) {
    auto screen = tmux_->waitForText(text);
    EXPECT_TRUE(screen) << "\"" << text << "\" did not come:\n" << tmux_->capture().text();
    return screen ? *screen : tmux_->capture();
  }
  PaneScreen waitForRow(int row, std::string_view text) {
    auto screen = tmux_->waitFor(
        [&](const PaneScreen& s) { return trimmed(s.rowText(row)) == trimmed(std::string(text)); });
    EXPECT_TRUE(screen) << "row " << row << " never read \"" << text << "\":\n"
                        << tmux_->capture().text();
    return screen ? *screen : tmux_->capture();
  }

  void redefineTheProblem() {
    tmux_->type("1");
    waitForText(kPressAnyKeyToStart);
    tmux_->press("Space");
    waitForText(kPressAnyKeyToContinue);
    tmux_->press("Space");
    waitForText(kEnterTheProblem);
    tmux_->type(std::string(kProblem));
    tmux_->press("Enter");
    waitForText(kKeepPrompt);
    tmux_->type("M");
    waitForText(kBestDefinition);
    tmux_->type(std::string(kDefinition));
    tmux_->press("Enter");
  }

  // One cycle of ideagen: four turns (panel word 1 and a word of one's own), the capture stage
  // with the ideas typed, then back to the menu.
  void generateIdeas(const std::vector<std::string>& ideas) {
    tmux_->type("2");
    waitForText(kPressAnyKeyToStart);
    tmux_->press("Space");
    for (int turn = 1; turn <= 4; ++turn) {
      SCOPED_TRACE("turn " + std::to_string(turn));
      waitForText(kMenuKeyPrompt);
      tmux_->press("Enter");
      waitForText(kOwnIdeaPhrase);
      tmux_->type("1");
      tmux_->press("Enter");
      tmux_->type("shingles");
      tmux_->press("Enter");
      tmux_->press("Enter");
      waitForText(kAreYouSure);
      tmux_->type("y");
    }
    waitForText(kPressAnyKey);
    tmux_->press("Space");
    waitForText(kTellMe);
    for (const std::string& idea : ideas) {
      tmux_->type(idea);
      tmux_->press("Enter");
      waitForText(kAnyMore);
    }
    tmux_->press("Enter");
    waitForText(kMenuQuestionEnd);
    tmux_->type("y");
    tmux_->press("Enter");
  }

  vanto::testing::TempDir dir_;
  std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(KitTest, FromTheLauncherThroughBothProgramsAndBackWithNothingLost) {
  tmux_ = std::make_unique<TmuxSession>(
      TmuxSession::Options{{launcher().string(), session().string()}, dir_.path(), {}, 80, 25});

  PaneScreen menu = waitForText(kMenuHelp);
  EXPECT_EQ(trimmed(menu.rowText(2)), kBanner);
  EXPECT_EQ(menu.at(2, 1).foreground, kBrightWhite);
  EXPECT_EQ(menu.at(2, 1).background, kBlue);
  EXPECT_EQ(menu.at(25, 80).background, kBlue);
  EXPECT_EQ(trimmed(menu.rowText(kProblemRow)), "   None yet: choose 1 to define it.");
  for (const char* program : {"menu", "restate", "ideagen"}) {
    EXPECT_TRUE(fs::is_symlink(session() / program)) << program;
  }

  redefineTheProblem();
  waitForRow(kProblemRow, "   " + std::string(kDefinition));

  generateIdeas({"fix the gutter first", "patch with tar"});
  waitForRow(kCountsRow, " Ideas stored: 2     On the shortlist: 0");

  tmux_->type("3");
  waitForText(kReviewHeads);
  tmux_->type("pe");
  tmux_->press("Down");
  tmux_->type("p");
  waitForRow(kFirstIdeaRow + 1, " P .  patch with tar");
  waitForRow(kFirstIdeaRow, " P E  fix the gutter first");
  tmux_->press("Escape");
  waitForRow(kCountsRow, " Ideas stored: 2     On the shortlist: 1");

  tmux_->type("4");
  PaneScreen reported = waitForText(kReportWritten);
  std::string message = trimmed(reported.rowText(kMessageRow) + reported.rowText(kMessageRow + 1));
  ASSERT_TRUE(message.starts_with(kReportWritten)) << message;
  fs::path report = message.substr(kReportWritten.size());
  EXPECT_EQ(report.parent_path(), fs::canonical(session()));
  std::string text = dir_.read(fs::relative(report, dir_.path()).string());
  EXPECT_NE(text.find("## Problem definition\n\n" + std::string(kDefinition)), std::string::npos)
      << text;
  EXPECT_NE(text.find("## Shortlist: practical and effective ideas\n\n1. fix the gutter first\n"),
            std::string::npos)
      << text;

  // The second run writes its ideas from record 1 again, over the first run's.
  generateIdeas({"a third idea"});
  waitForRow(kCountsRow, " Ideas stored: 3     On the shortlist: 1");
  tmux_->type("3");
  PaneScreen review = waitForText(kReviewHeads);
  EXPECT_EQ(trimmed(review.rowText(kFirstIdeaRow)), " P E  fix the gutter first");
  EXPECT_EQ(trimmed(review.rowText(kFirstIdeaRow + 1)), " P .  patch with tar");
  EXPECT_EQ(trimmed(review.rowText(kFirstIdeaRow + 2)), " . .  a third idea");
  tmux_->press("Enter");
  waitForText(kMenuHelp);

  tmux_->type("5");
  EXPECT_EQ(tmux_->waitForExit(), 0) << tmux_->capture().text();
  EXPECT_EQ(dir_.read(fs::relative(session() / "shortlist.txt", dir_.path()).string()),
            "fix the gutter first\n");
}

TEST_F(KitTest, TheLauncherAnswersHelpAndVersionAndRefusesAnythingElse) {
  struct Case {
    std::string arguments;
    int status;
    std::string outputStart;
  };
  const Case cases[] = {
      {"--version", 0, "vanto (VANTO) "},
      {"--help", 0, "Usage: vanto [--help | --version] [SESSION-FOLDER]\n"},
      {"--bogus", 2, "Usage: vanto [--help | --version] [SESSION-FOLDER]\n"},
      {"one two", 2, "Usage: vanto [--help | --version] [SESSION-FOLDER]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    int status = -1;
    std::string command = "'";
    command += launcher().string();
    command += "' ";
    command += c.arguments;
    std::string output = run(command, &status);
    EXPECT_EQ(status, c.status);
    if (c.status == 0) {
      EXPECT_TRUE(output.starts_with(c.outputStart)) << output;
    } else {
      EXPECT_EQ(output, c.outputStart) << "one line, and nothing else";
    }
  }
}

}  // namespace
