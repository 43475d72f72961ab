// The whole kit in a real terminal, as a user meets it: the launcher sets up a fresh session
// folder and starts the menu, which runs restate and ideagen and gets control back from both;
// the ideas are marked, a report is written, and a second ideagen run loses nothing of the first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "console/colours.h"
#include "installed_kit.h"
#include "programs_under_test.h"
#include "record_bytes.h"
#include "screen_texts.h"
#include "shell_command.h"
#include "temp_dir.h"
#include "tmux_session.h"
#include "trimmed.h"
#include "unprivileged_user.h"

namespace {

using vanto::kBlue;
using vanto::kBrightWhite;
using namespace vanto::e2e;
using vanto::test_support::giveToBoundUser;
using vanto::test_support::readFile;
using vanto::test_support::runShellCommand;
using vanto::test_support::shellWord;
using vanto::test_support::trimmed;
using vanto::test_support::writeFile;

namespace fs = std::filesystem;

constexpr std::string_view kBanner =
    "************************************ VANTO ************************************";
constexpr std::string_view kReportWritten = " Report written to ";

constexpr std::string_view kProblem = "the roof leaks when it rains";
constexpr std::string_view kDefinition = "stop the roof leaking";
constexpr int kProblemRow = 5;
constexpr int kCountsRow = 10;
constexpr int kFirstIdeaRow = 7;
// A long message runs on into the next row, so the tests that read a path from here join both
// rows.
constexpr int kMessageRow = 18;

class KitTest : public InstalledKitTest {
 protected:
  // The counts row; the choices are words drawn at random, so any number of them will do.
  PaneScreen waitForCounts(int ideas, int shortlisted) {
    // The text after each number belongs to the match: " Ideas stored: 2" is followed by blanks
    // and so cannot match 20, and a shortlist of 1 cannot match 11. The count of choices in
    // between stays unchecked.
    const std::string lead = " Ideas stored: " + std::to_string(ideas) + "     Choices stored: ";
    const std::string end = "     On the shortlist: " + std::to_string(shortlisted);
    auto screen = tmux_->waitFor([&](const PaneScreen& s) {
      std::string row = trimmed(s.rowText(kCountsRow));
      return row.starts_with(lead) && row.ends_with(end);
    });
    EXPECT_TRUE(screen) << "the counts never read " << ideas << " and " << shortlisted << "; "
                        << tmux_->failureScreen();
    return screen ? *screen : tmux_->capture();
  }

  // A session folder as the launcher accepts it, with the files given.
  void makeSession(const std::vector<std::pair<std::string, std::string>>& files) {
    fs::create_directory(session());
    fs::permissions(session(), fs::perms::owner_all);
    for (const auto& [name, bytes] : files) {
      writeFile(session() / name, bytes);
    }
  }
  std::string sessionFile(const std::string& name) { return readFile(session() / name); }

  // ideagen left at its first suggestion, having stored nothing.
  void quitIdeagenAtOnce() {
    tmux_->type("2");
    waitForText(kPressAnyKeyToStart);
    tmux_->press("Space");
    waitForText(kIdeagenMenuKeyPrompt);
    tmux_->type("M");
    waitForText(kMenuHelp);
  }

  // The session's items as `menu export` gives them in CSV.
  std::string exported() const {
    auto [status, output] =
        runShellCommand(shellWord(programsFolder() / "menu") +
                        " export --all --format csv --session " + shellWord(session()));
    EXPECT_EQ(status, 0) << output;
    return output;
  }
  // The records of each run the store holds, in order: "kind: text" (the tests' texts hold no
  // comma or quote, so each CSV line splits at its commas).
  std::vector<std::vector<std::string>> storedRuns() const {
    std::vector<std::vector<std::string>> runs;
    std::string run;
    std::string csv = exported();
    std::size_t start = csv.find("\r\n") + 2;
    for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2) {
      std::vector<std::string> fields;
      std::string line = csv.substr(start, end - start);
      for (std::size_t at = 0, comma; at <= line.size(); at = comma + 1) {
        comma = std::min(line.find(',', at), line.size());
        fields.push_back(line.substr(at, comma - at));
      }
      if (fields[2] == "0" || fields[0] == "full choice") continue;
      if (fields[2] != run) runs.emplace_back();
      run = fields[2];
      std::string text = fields[7];
      text.erase(0, text.find_first_not_of(' '));
      runs.back().push_back(fields[0] + ": " + text);
    }
    return runs;
  }

  // One cycle of ideagen: four turns (panel word 1 and a word of one's own, or an idea of one's
  // own typed at the panel), the capture stage with the ideas typed, then back to the menu.
  void generateIdeas(const std::vector<std::string>& ideas, std::string_view panelIdea = {}) {
    // Like restate, starts from the menu and leaves the wait for the menu's return to the caller.
    tmux_->type("2");
    waitForText(kPressAnyKeyToStart);
    tmux_->press("Space");
    for (int turn = 1; turn <= 4; ++turn) {
      SCOPED_TRACE("turn " + std::to_string(turn));
      waitForText(kIdeagenMenuKeyPrompt);
      tmux_->press("Enter");
      waitForText(kIdeagenOwnIdeaPhrase);
      // The panel takes either up to three entries, here word 1, "shingles" and an empty one, or a
      // single entry that is a whole idea. The same panelIdea is typed on all four turns, so such
      // a run stores four equal choices.
      if (panelIdea.empty()) {
        tmux_->type("1");
        tmux_->press("Enter");
        tmux_->type("shingles");
        tmux_->press("Enter");
        tmux_->press("Enter");
      } else {
        tmux_->type(std::string(panelIdea));
        tmux_->press("Enter");
      }
      waitForText(kIdeagenAreYouSure);
      tmux_->type("y");
    }
    waitForText(kIdeagenPressAnyKey);
    tmux_->press("Space");
    waitForText(kIdeagenIdeaPrompt);
    for (const std::string& idea : ideas) {
      tmux_->type(idea);
      tmux_->press("Enter");
      // The next idea is typed at this same question, so only the first one waits for the idea
      // prompt.
      waitForText(kIdeagenAnyMore);
    }
    // An empty answer ends the ideas, and the y after it brings the menu back.
    tmux_->press("Enter");
    waitForText(kIdeagenMenuQuestion);
    tmux_->type("y");
    tmux_->press("Enter");
  }
};

TEST_F(KitTest, FromTheLauncherThroughBothProgramsAndBackWithNothingLost) {
  startKit();
  // The frame may reach tmux in more than one write: wait for its last cell too.
  auto whole = tmux_->waitFor([](const PaneScreen& s) {
    return s.contains(kMenuHelp) && s.at(25, 80).background == kBlue;
  });
  ASSERT_TRUE(whole) << tmux_->failureScreen();
  const PaneScreen& menu = *whole;
  EXPECT_EQ(trimmed(menu.rowText(2)), kBanner);
  EXPECT_EQ(menu.at(2, 1).foreground, kBrightWhite);
  EXPECT_EQ(menu.at(2, 1).background, kBlue);
  EXPECT_EQ(trimmed(menu.rowText(kProblemRow)), "   None yet: choose 1 to define it.");
  for (const char* program : {"menu", "restate", "ideagen"}) {
    EXPECT_TRUE(fs::is_symlink(session() / program)) << program;
  }

  restate({std::string(kProblem)}, kDefinition);
  waitForRow(kProblemRow, "   " + std::string(kDefinition));

  generateIdeas({"fix the gutter first", "patch with tar"});
  waitForCounts(2, 0);

  tmux_->type("3");
  waitForText(kMenuReviewHeads);
  tmux_->type("pe");
  tmux_->press("Down");
  tmux_->type("p");
  waitForRow(kFirstIdeaRow + 1, " P .  patch with tar");
  waitForRow(kFirstIdeaRow, " P E  fix the gutter first");
  tmux_->press("Escape");
  waitForCounts(2, 1);

  tmux_->type("4");
  PaneScreen reported = waitForText(kReportWritten);
  std::string message = trimmed(reported.rowText(kMessageRow) + reported.rowText(kMessageRow + 1));
  ASSERT_TRUE(message.starts_with(kReportWritten)) << message;
  fs::path report = message.substr(kReportWritten.size());
  EXPECT_EQ(report.parent_path(), fs::canonical(session()));
  std::string text = readFile(report);
  EXPECT_NE(text.find("## Problem definition\n\n" + std::string(kDefinition)), std::string::npos)
      << text;
  EXPECT_NE(text.find("## Shortlist: practical and effective ideas\n\n1. fix the gutter first\n"),
            std::string::npos)
      << text;

  // The second run writes its ideas from record 1 again, over the first run's.
  generateIdeas({"a third idea"});
  waitForCounts(3, 1);
  tmux_->type("3");
  PaneScreen review = waitForText(kMenuReviewHeads);
  EXPECT_EQ(trimmed(review.rowText(kFirstIdeaRow)), " P E  fix the gutter first");
  EXPECT_EQ(trimmed(review.rowText(kFirstIdeaRow + 1)), " P .  patch with tar");
  EXPECT_EQ(trimmed(review.rowText(kFirstIdeaRow + 2)), " . .  a third idea");
  tmux_->press("Enter");
  waitForText(kMenuHelp);

  tmux_->type("5");
  EXPECT_EQ(tmux_->waitForExit(), 0) << tmux_->failureScreen();
  EXPECT_NE(exported().find(",1,1,0,fix the gutter first,"), std::string::npos) << exported();
}

TEST_F(KitTest, CtrlCInRestateLeadsBackToTheMenuAndLeavingEndsTheKitWithSuccess) {
  startKit();
  toStatementEntry();
  // No Enter follows, so Ctrl+C arrives in the middle of an entry.
  tmux_->type("half a problem");
  tmux_->press("C-c");
  waitForText(kHitAnyKey);
  // The break mark comes directly after the unfinished text, on the same row.
  EXPECT_TRUE(tmux_->capture().contains("? half a problem*Break*"));
  // Keys typed during the stop's short pause are thrown away: press until one counts.
  bool menuBack = tmux_->pressUntil(
      [&](std::chrono::milliseconds moment) {
        // Each try waits only for the short moment that pressUntil hands in, then Space is pressed
        // again.
        return tmux_->waitForText(kMenuHelp, moment).has_value();
      },
      "Space");
  ASSERT_TRUE(menuBack) << tmux_->failureScreen();
  // An empty exit status means that the session's process is still running: the break ended
  // restate but not the kit.
  EXPECT_FALSE(tmux_->exitStatus()) << "the kit goes on";
  tmux_->type("5");
  EXPECT_EQ(tmux_->waitForExit(), 0);
}

TEST_F(KitTest, AnEmptyDefinitionIsBroughtBackAndRestatesWorkIsReported) {
  startKit();
  restate({std::string(kProblem), "fix the gutter"}, kDefinition);
  waitForRow(kProblemRow, "   " + std::string(kDefinition));

  // RETURN at the last prompt by accident.
  restate({"more rain"}, "");
  waitForRow(kMessageRow, " The problem definition was left empty. The one before it was:");
  waitForRow(kMessageRow + 1, "   " + std::string(kDefinition));
  tmux_->type("b");
  waitForRow(kProblemRow, "   " + std::string(kDefinition));
  EXPECT_EQ(sessionFile("problem-1/def"), "\"" + std::string(kDefinition) + "\"\r\n");

  tmux_->type("4");
  PaneScreen reported = waitForText(kReportWritten);
  std::string message = trimmed(reported.rowText(kMessageRow) + reported.rowText(kMessageRow + 1));
  std::string text = readFile(message.substr(kReportWritten.size()));
  for (const std::string& part : {
           "## The problem as first typed\n\n" + std::string(kProblem) + "\n",
           "Statements typed:\n\n1. " + std::string(kProblem) + "\n2. fix the gutter\n",
           std::string("Restatements kept:\n\n1. how to "),
           std::string("Statements typed:\n\n1. more rain\n\nRestatements kept:\n\n_None._\n"),
           ": " + std::string(kDefinition) + "\n2. ",
       }) {
    EXPECT_NE(text.find(part), std::string::npos) << "no \"" << part << "\" in:\n" << text;
  }
}

TEST_F(KitTest, APanelIdeaIsMarkedAndEachRunIsKeptOnce) {
  makeSession({{"def", "\"" + std::string(kDefinition) + "\"\r\n"}});
  startKit();
  generateIdeas({"fix the gutter first"}, "patch the flashing");
  waitForRow(kCountsRow, " Ideas stored: 1     Choices stored: 1     On the shortlist: 0");

  tmux_->type("3");
  waitForRow(kFirstIdeaRow, " . .  fix the gutter first");
  waitForRow(kFirstIdeaRow + 1, "      Choices made at the word panel:");
  waitForRow(kFirstIdeaRow + 2, " . .  patch the flashing");
  tmux_->press("End");
  tmux_->type("pe");
  waitForRow(kFirstIdeaRow + 2, " P E  patch the flashing");
  tmux_->press("Escape");
  waitForRow(kCountsRow, " Ideas stored: 1     Choices stored: 1     On the shortlist: 1");
  EXPECT_NE(exported().find(",1,1,0,patch the flashing,"), std::string::npos) << exported();

  // Two runs go into the store whole, one each; the run that stored nothing adds none.
  generateIdeas({"a second idea"}, "seal the chimney");
  quitIdeagenAtOnce();
  quitIdeagenAtOnce();
  waitForRow(kCountsRow, " Ideas stored: 2     Choices stored: 2     On the shortlist: 1");
  std::vector<std::vector<std::string>> runs = storedRuns();
  ASSERT_EQ(runs.size(), 2u) << exported();
  for (const auto& [run, idea, choice] :
       {std::tuple{0, "fix the gutter first", "patch the flashing"},
        std::tuple{1, "a second idea", "seal the chimney"}}) {
    const std::vector<std::string>& records = runs[static_cast<std::size_t>(run)];
    EXPECT_EQ(std::count(records.begin(), records.end(), "idea: " + std::string(idea)), 1);
    EXPECT_EQ(std::count(records.begin(), records.end(), "choice: " + std::string(choice)), 4);
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const std::string& r) { return r.starts_with("suggestion: "); }),
              5);
  }
}

TEST_F(KitTest, ASessionFolderOfTheEarlierLayoutLoadsEachRecordOnce) {
  using vanto::test_support::records;
  // Copies taken before each run, and the files in use, each written over the one before.
  makeSession({{"def", "\"" + std::string(kDefinition) + "\"\r\n"},
               {"history/20261201-100000/i", records({"a", "b", "c"})},
               {"history/20261201-100000/y", records({"y1"})},
               {"history/20261201-110000/i", records({"d", "b", "c"})},
               {"history/20261201-110000/y", records({"y2"})},
               {"i", records({"e", "b", "c"})},
               {"y", records({"y3"})}});
  startKit();
  waitForRow(kCountsRow, " Ideas stored: 5     Choices stored: 3     On the shortlist: 0");
  tmux_->type("3");
  const std::vector<std::string> listed = {"a", "b", "c", "d", "e"};
  for (std::size_t i = 0; i < listed.size(); ++i) {
    waitForRow(kFirstIdeaRow + static_cast<int>(i), " . .  " + listed[i]);
  }
  waitForRow(kFirstIdeaRow + 6, " . .  y1");
  waitForRow(kFirstIdeaRow + 8, " . .  y3");
  tmux_->press("Escape");
  waitForText(kMenuHelp);

  quitIdeagenAtOnce();
  waitForRow(kCountsRow, " Ideas stored: 5     Choices stored: 3     On the shortlist: 0");
  // Taken in once, a run each, and the old files left where they are.
  EXPECT_EQ(storedRuns().size(), 3u) << exported();
  EXPECT_EQ(sessionFile("i"), records({"e", "b", "c"}));
}

TEST_F(KitTest, TheLauncherAndTheProgramsAnswerHelpAndVersionAndNameWhatTheyRefuse) {
  struct Case {
    std::string program;  // empty for the launcher
    std::string arguments;
    int status;
    std::string outputStart;
  };
  const std::string usage =
      "Usage: vanto [--help | --version] [SESSION-FOLDER]\n"
      "       vanto search|export|help [--session FOLDER] [ARGUMENTS...]\n";
  const Case cases[] = {
      {"", "--version", 0, "vanto (VANTO) "},
      {"", "--help", 0, usage},
      {"", "-h", 0, usage},
      {"", "--bogus", 2, "vanto: unknown option '--bogus'\n" + usage},
      {"", "one two", 2, "vanto: unexpected argument 'two'\n" + usage},
      {"restate", "-h", 0, "Usage: restate [--help | --version]\n"},
      {"ideagen", "--version", 0, "ideagen (VANTO) "},
      {"menu", "--x", 2, "menu: unknown option '--x'\nUsage: menu [--help | --version]\n"},
      {"restate", "extra", 2,
       "restate: unexpected argument 'extra'\nUsage: restate [--help | --version]\n"},
      {"ideagen", "--help more", 2,
       "ideagen: unexpected argument 'more'\nUsage: ideagen [--help | --version]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program + " " + c.arguments);
    fs::path program = c.program.empty() ? launcher() : programsFolder() / c.program;
    auto [status, output] = runShellCommand(shellWord(program) + " " + c.arguments);
    EXPECT_EQ(status, c.status);
    if (c.status == 0) {
      EXPECT_TRUE(output.starts_with(c.outputStart)) << output;
    } else {
      EXPECT_EQ(output, c.outputStart) << "what was wrong, the usage line, and nothing else";
    }
  }
}

TEST_F(KitTest, TheSessionFolderIsTheUsersOwn) {
  // A new folder is private from the start.
  fs::create_directories(dir_.path() / "taken");
  startKit();
  EXPECT_EQ(fs::status(session()).permissions() & fs::perms::all, fs::perms::owner_all);
  tmux_->type("5");
  EXPECT_EQ(tmux_->waitForExit(), 0);

  struct Case {
    std::string name;
    fs::perms permissions;
    bool otherOwner;
    std::string message;
  };
  const Case cases[] = {
      {"writable by all", fs::perms::all, false, "other users may write to the session folder "},
      {"writable by the group", fs::perms::owner_all | fs::perms::group_all, false,
       "other users may write to the session folder "},
      {"owned by another user", fs::perms::owner_all, true, "belongs to another user"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path folder = dir_.path() / c.name;
    fs::create_directory(folder);
    fs::permissions(folder, c.permissions);
    if (c.otherOwner) {
      if (::geteuid() != 0) continue;  // only root can give a folder away
      ASSERT_TRUE(giveToBoundUser(folder));
    }
    auto [status, output] = runShellCommand(shellWord(launcher()) + " " + shellWord(folder));
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(output.starts_with("vanto: ")) << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    EXPECT_TRUE(fs::is_empty(folder)) << "nothing is written into a refused folder";
  }
}

// What a folder holds, with each entry's modification time: to see that nothing was written.
std::string folderState(const fs::path& folder) {
  std::string state;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // A link counts as 0 because last_write_time follows it and would give the time of the program
    // it points to, which lies outside the folder. Only the top level is listed; a change deeper
    // down shows up only if it alters the time of an entry here.
    state += entry.path().filename().string() + " " +
             std::to_string(fs::symlink_status(entry).type() == fs::file_type::symlink
                                ? 0
                                : entry.last_write_time().time_since_epoch().count()) +
             "\n";
  }
  return state;
}

TEST_F(KitTest, ASecondMenuOnAnOpenSessionIsRefusedWhileTheFirstRunsItsPrograms) {
  startKit();

  auto expectRefused = [&](const std::string& command, const std::string& program) {
    SCOPED_TRACE(command);
    std::string before = folderState(session());
    auto [status, output] = runShellCommand(command);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(output, program + ": the session folder " + fs::canonical(session()).string() +
                          " is already open in another menu\n");
    EXPECT_EQ(folderState(session()), before);
  };
  const std::string secondLauncher = shellWord(launcher()) + " " + shellWord(session());
  const std::string secondMenu = "cd " + shellWord(session()) + " && ./menu";
  expectRefused(secondMenu, "menu");
  // restate replaces the first menu; the lock goes with it, and back to the menu after it.
  restate({std::string(kProblem)}, kDefinition, kRestateEntry, [&] {
    expectRefused(secondLauncher, "vanto");
    expectRefused(secondMenu, "menu");
  });
  waitForRow(kProblemRow, "   " + std::string(kDefinition));
  expectRefused(secondLauncher, "vanto");

  tmux_->type("5");
  EXPECT_EQ(tmux_->waitForExit(), 0);
  EXPECT_EQ(runShellCommand("flock -n " + shellWord(session()) + " true").status, 0)
      << "the lock ends with the kit";
}

}  // namespace
