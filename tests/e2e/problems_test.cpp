// The kit with more than one problem, end to end in tmux: a new problem with restate, switching
// between problems, finding across them, correcting and removing ideas in the review, and the
// commands that read the store without a terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "installed_kit.h"
#include "programs_under_test.h"
#include "record_bytes.h"
#include "screen_texts.h"
#include "shell_command.h"
#include "temp_dir.h"
#include "tmux_session.h"
#include "trimmed.h"

namespace {

using namespace vanto::e2e;
using vanto::test_support::readFile;
using vanto::test_support::records;
using vanto::test_support::runShellCommand;
using vanto::test_support::shellWord;
using vanto::test_support::trimmed;
using vanto::test_support::writeFile;

namespace fs = std::filesystem;

constexpr int kProblemLabelRow = 4;
constexpr int kProblemRow = 5;
constexpr int kCountsRow = 10;
constexpr int kFirstListRow = 7;
constexpr int kNoteRow = 23;

class ProblemsTest : public InstalledKitTest {
 protected:
  // A session whose first problem's working folder holds a definition and a run's ideas.
  void makeSession(std::string_view definition, const std::vector<std::string>& ideas) const {
    fs::create_directories(session() / "problem-1");
    fs::permissions(session(), fs::perms::owner_all);
    fs::permissions(session() / "problem-1", fs::perms::owner_all);
    writeFile(session() / "problem-1/def", "\"" + std::string(definition) + "\"\r\n");
    writeFile(session() / "problem-1/i", records(ideas));
  }
  // A command of the kit run as a user would, standard input not a terminal.
  vanto::test_support::CommandResult command(const std::string& arguments) const {
    return runShellCommand(shellWord(launcher()) + " " + arguments + " --session " +
                           shellWord(session()) + " < /dev/null");
  }
};

TEST_F(ProblemsTest, ANewProblemIsItsOwnAndSwitchingAndFindingGoBetweenThem) {
  makeSession("fix the roof", {"patch it with tar"});
  startKit();
  waitForRowEnding(kProblemLabelRow, "Problem 1 of 1");
  waitForRow(kProblemRow, "   fix the roof");
  waitForRow(kCountsRow, " Ideas stored: 1     Choices stored: 0     On the shortlist: 0");

  // New problem: restate asks for it, and the menu comes back on problem 2 with none of
  // problem 1's ideas.
  restate({"the car will not start"}, "start the car", kNewProblemEntry);
  waitForRowEnding(kProblemLabelRow, "Problem 2 of 2");
  waitForRow(kProblemRow, "   start the car");
  waitForRow(kCountsRow, " Ideas stored: 0     Choices stored: 0     On the shortlist: 0");
  EXPECT_EQ(readFile(session() / "problem-2/def"), "\"start the car\"\r\n");
  EXPECT_EQ(readFile(session() / "problem-1/def"), "\"fix the roof\"\r\n");

  // Switch: both listed, the current one marked; Up and Enter go back to problem 1.
  tmux_->type("7");
  PaneScreen list = waitForText(" Switch to another problem");
  EXPECT_TRUE(trimmed(list.rowText(kFirstListRow)).starts_with("   1  fix the roof"))
      << list.text();
  EXPECT_TRUE(trimmed(list.rowText(kFirstListRow + 1)).ends_with(" <")) << list.text();
  tmux_->press("Up");
  tmux_->press("Enter");
  waitForRowEnding(kProblemLabelRow, "Problem 1 of 2");
  waitForRow(kCountsRow, " Ideas stored: 1     Choices stored: 0     On the shortlist: 0");

  // Find: the statement and the definition of problem 2, newest first; Enter goes there.
  tmux_->type("8");
  waitForText("Words to find");
  tmux_->type("car");
  tmux_->press("Enter");
  PaneScreen hits = waitForText(" Found: 2");
  EXPECT_NE(hits.rowText(9).find("definition  start the car"), std::string::npos) << hits.text();
  EXPECT_NE(hits.rowText(10).find("statement   the car will not start"), std::string::npos)
      << hits.text();
  tmux_->press("Enter");
  waitForRowEnding(kProblemLabelRow, "Problem 2 of 2");

  // ? shows the menu's keys.
  tmux_->type("?");
  waitForText(" The menu's keys");
  tmux_->press("Space");
  waitForText(kMenuHelp);
  tmux_->type("5");
  EXPECT_EQ(tmux_->waitForExit(), 0) << tmux_->failureScreen();
}

TEST_F(ProblemsTest, IdeasAreCorrectedAndRemovedInTheReviewAndTheExportsSaySo) {
  makeSession("fix the roof", {"tar the roof", "call a roofer"});
  startKit();
  tmux_->type("3");
  waitForText(kMenuReviewHeads);
  tmux_->type("c");
  // The entry starts with the idea's text, the edit position at its end.
  waitForText("Corrected text? tar the roof");
  for (int i = 0; i < 4; ++i) tmux_->press("Left");
  tmux_->press("Insert");
  tmux_->type("flat ");
  tmux_->press("Enter");
  waitForRow(kFirstListRow, " . .  tar the flat roof");
  tmux_->press("Down");
  tmux_->type("x");
  waitForRow(kNoteRow, " 1 removed: U shows them");
  waitForRow(kFirstListRow + 1, "");
  tmux_->type("u");
  waitForRow(kFirstListRow + 1, " x x  (removed) call a roofer");
  tmux_->press("Escape");
  waitForRow(kCountsRow, " Ideas stored: 1     Choices stored: 0     On the shortlist: 0");

  // While the menu is open: the export leaves the removed idea out unless asked, and keeps
  // the text as typed beside the correction.
  auto [status, csv] = command("export --format csv");
  EXPECT_EQ(status, 0) << csv;
  EXPECT_NE(csv.find("idea,1,1,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",0,0,0,tar the flat roof,tar the roof\r\n"), std::string::npos) << csv;
  EXPECT_EQ(csv.find("call a roofer"), std::string::npos) << csv;
  auto [removedStatus, withRemoved] = command("export --format csv --removed");
  EXPECT_EQ(removedStatus, 0);
  EXPECT_NE(withRemoved.find(",0,0,1,call a roofer,\r\n"), std::string::npos) << withRemoved;
  tmux_->type("5");
  EXPECT_EQ(tmux_->waitForExit(), 0) << tmux_->failureScreen();
}

TEST_F(ProblemsTest, TheCommandsNeedNoTerminalAndNameWhatTheyRefuse) {
  makeSession("fix the roof", {"tar the roof", "a roof of slate"});
  startKit();
  tmux_->type("5");
  ASSERT_EQ(tmux_->waitForExit(), 0) << tmux_->failureScreen();

  struct Case {
    std::string arguments;
    int status;
    std::string output;  // what the output holds
  };
  const Case cases[] = {
      {"search slate", 0, "problem 1  "},
      {"search slate", 0, "  idea: a roof of slate\n"},
      {"search nothing-like-it", 0, ""},
      {"export --format json --problem 1", 0, "\"text\": \"tar the roof\""},
      {"export --format yaml", 2, "menu: unknown format 'yaml'\n"},
      {"export --problem 7", 1, "menu: the session has no problem 7\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    auto [status, output] = command(c.arguments);
    EXPECT_EQ(status, c.status) << output;
    if (c.output.empty()) {
      EXPECT_EQ(output, "");
    } else {
      EXPECT_NE(output.find(c.output), std::string::npos) << output;
    }
  }
  auto [status, help] = runShellCommand(shellWord(launcher()) + " help < /dev/null");
  EXPECT_EQ(status, 0);
  EXPECT_NE(help.find("vanto search [--session FOLDER] WORDS..."), std::string::npos) << help;
  EXPECT_NE(help.find("man ./docs/vanto.1"), std::string::npos) << help;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The menu checks its folders at every start, started by hand too: a working folder others may
// write to is refused, naming it, before anything is read or written.
TEST_F(ProblemsTest, AWorkingFolderOthersMayWriteToIsRefused) {
  makeSession("fix the roof", {"an idea"});
  startKit();
  tmux_->type("5");
  ASSERT_EQ(tmux_->waitForExit(), 0) << tmux_->failureScreen();
  fs::permissions(session() / "problem-1", fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::add);
  auto [status, output] = runShellCommand("cd " + shellWord(session()) + " && ./menu < /dev/null");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(output,
            "menu: other users may write to the folder problem-1; use a folder of your own (or "
            "chmod go-w it)\n");
}

}  // namespace
