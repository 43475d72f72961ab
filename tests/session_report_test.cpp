#include "session_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "menu_session_fixture.h"
#include "scripted_terminal.h"
#include "session.h"
#include "temp_dir.h"

namespace vanto {
namespace {

using namespace test_support;

class SessionReportTest : public ::testing::Test {
 protected:
  std::string report() {
    Session session = Session::open(now);
    return readFile(writeSessionReport(screen, session, now));
  }

  TempDir dir;
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "menu"};
  std::chrono::system_clock::time_point now = localTime(2026, 12, 22, 15, 30, 12);
};

TEST_F(SessionReportTest, ReadsAsTheRecordOfTheSessionEachRunOnce) {
  dir.write("def", "\"cut costs, *fast*\"\r\n");
  dir.write("definitions.txt", "2026-12-22 08:00:00\tcut costs\n");
  dir.write("statements.txt",
            "2026-12-22 07:50:00\ttyped\tmoney goes\n"
            "2026-12-22 07:50:00\tkept\thow to save small coins\n"
            "2026-12-22 08:10:00\ttyped\tcosts rise\n"
            "2026-12-22 08:10:00\tkept\thow to cut big bills\n"
            "2026-12-22 08:10:00\ttyped\tbills\n");
  // A copy an earlier menu took, and the run written over it.
  writeFile("history/20261222-090000/y", records({"saw wood"}));
  writeFile("history/20261222-090000/i", records({"sell old_tools", "- dash"}));
  writeFile("history/20261222-090000/c", records({"cut thin boards"}));
  writeFile("history/run-20261222-100000/y", records({"glue", "nails", "", "tape", "more"}));
  writeFile("history/run-20261222-100000/i", records({"3. rent a van", "- dash"}));
  writeFile("history/run-20261222-100000/c",
            records({"build big boxes", "s2", "s3", "s4", "s5", "s6"}));
  dir.write("marks.txt", "PE\t3. rent a van\nP\tsell old_tools\nE\tgone\nPE\tnails\n");

  EXPECT_EQ(report(),
            "# VANTO session report\n"
            "\n"
            "Written 2026-12-22 15:30:12.\n"
            "\n"
            "## The problem as first typed\n"
            "\n"
            "money goes\n"
            "\n"
            "## Problem definition\n"
            "\n"
            "cut costs, \\*fast\\*\n"
            "\n"
            "## Definitions, oldest first\n"
            "\n"
            "1. 2026-12-22 08:00:00: cut costs\n"
            "2. 2026-12-22 15:30:12: cut costs, \\*fast\\*\n"
            "\n"
            "## Restate runs\n"
            "\n"
            "### Run of 2026-12-22 07:50:00\n"
            "\n"
            "Statements typed:\n"
            "\n"
            "1. money goes\n"
            "\n"
            "Restatements kept:\n"
            "\n"
            "1. how to save small coins\n"
            "\n"
            "### Run of 2026-12-22 08:10:00\n"
            "\n"
            "Statements typed:\n"
            "\n"
            "1. costs rise\n"
            "2. bills\n"
            "\n"
            "Restatements kept:\n"
            "\n"
            "1. how to cut big bills\n"
            "\n"
            "## Shortlist: practical and effective ideas\n"
            "\n"
            "1. 3\\. rent a van\n"
            "2. nails\n"
            "\n"
            "## Idea runs\n"
            "\n"
            "### Run saved 2026-12-22 09:00:00\n"
            "\n"
            "Suggestions and the choices they led to:\n"
            "\n"
            "1. cut thin boards -> saw wood\n"
            "\n"
            "Ideas:\n"
            "\n"
            "1. sell old\\_tools (practical)\n"
            "2. \\- dash\n"
            "\n"
            "### Run saved 2026-12-22 10:00:00\n"
            "\n"
            "Suggestions and the choices they led to:\n"
            "\n"
            "1. build big boxes -> glue\n"
            "2. s2 -> nails (practical, effective)\n"
            "3. s3 -> _(blank)_\n"
            "4. s4 -> tape\n"
            "5. s5 -> _(no choice)_\n"
            "6. s6 -> more\n"
            "\n"
            "Ideas:\n"
            "\n"
            "1. 3\\. rent a van (practical, effective)\n");
}

// A removed choice keeps its turn, said removed, so that each suggestion still stands beside the
// choice it led to; a removed idea is left out.
TEST_F(SessionReportTest, RemovedIdeasAndChoicesAreLeftOut) {
  writeFile("history/run-20261222-100000/y", records({"glue", "nails", "tape", "rope", "more"}));
  writeFile("history/run-20261222-100000/i", records({"rent a van", "borrow a van"}));
  writeFile("history/run-20261222-100000/c", records({"s1", "s2", "s3", "s4", "s5"}));
  Session session = Session::open(now);
  SessionStore& store = session.store();
  for (ItemId id : store.reviewOrder(1, false).entries) {
    std::string text = store.entry(id).text;
    if (text == "nails" || text == "more" || text == "rent a van") store.setRemoved(id, true);
  }
  std::string text = reportText(store, 1, std::nullopt, "now", TextEncoding::Bytes);
  EXPECT_NE(text.find("1. s1 -> glue\n2. s2 -> _(removed)_\n3. s3 -> tape\n4. s4 -> rope\n"
                      "5. s5 -> _(no choice)_\n\nIdeas:\n\n1. borrow a van\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Other choices"), std::string::npos) << text;
}

TEST_F(SessionReportTest, TheProblemAsFirstTypedIsTheEarliestLineTheUserTyped) {
  struct Case {
    const char* name;
    std::string statements;
    std::string definitions;
    std::optional<std::string> first;
  };
  const Case cases[] = {
      {"nothing typed", "", "", std::nullopt},
      {"restate's first statement, not a kept one",
       "2026-12-22 08:00:00.000001\tkept\thow to x\n2026-12-22 08:00:00.000001\ttyped\troof\n",
       "2026-12-22 08:00:00\tthe roof\n", "roof"},
      {"typed in the menu before restate ran", "2026-12-22 09:00:00.5\ttyped\tgutter\n",
       "2026-12-22 08:00:00\tfix it\n", "fix it"},
      {"a definition alone", "", "2026-12-22 08:00:00\tfix it\n", "fix it"},
  };
  constexpr std::string_view kHeading = "## The problem as first typed\n\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir session;
    session.write("statements.txt", c.statements);
    session.write("definitions.txt", c.definitions);
    std::string text = report();
    std::optional<std::string> first;
    if (std::size_t at = text.find(kHeading); at != std::string::npos) {
      at += kHeading.size();
      first = text.substr(at, text.find('\n', at) - at);
    }
    EXPECT_EQ(first, c.first);
  }
}

TEST_F(SessionReportTest, ANewReportTakesTheFirstNameNothingStandsAtAndTouchesNothingElse) {
  dir.write("report-20261222-153012.md", "an older report\n");
  // Even a link to nowhere holds its name: the report is not written through it.
  std::filesystem::create_symlink(dir.path() / "outside.md", "report-20261222-153012-2.md");
  Session session = Session::open(now);
  std::filesystem::path written = writeSessionReport(screen, session, now);
  EXPECT_EQ(written.filename(), "report-20261222-153012-3.md");
  EXPECT_EQ(dir.read("report-20261222-153012.md"), "an older report\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "outside.md"));
  EXPECT_TRUE(readFile(written).starts_with("# VANTO session report\n"));
}

TEST_F(SessionReportTest, AnEmptySessionSaysSoInEverySection) {
  now = localTime(2027, 1, 2, 3, 4, 5);
  EXPECT_EQ(report(),
            "# VANTO session report\n"
            "\n"
            "Written 2027-01-02 03:04:05.\n"
            "\n"
            "## Problem definition\n"
            "\n"
            "_No problem defined yet._\n"
            "\n"
            "## Definitions, oldest first\n"
            "\n"
            "_None._\n"
            "\n"
            "## Restate runs\n"
            "\n"
            "_None._\n"
            "\n"
            "## Shortlist: practical and effective ideas\n"
            "\n"
            "_None._\n"
            "\n"
            "## Idea runs\n"
            "\n"
            "_None._\n");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "report-20270102-030405.md"));
}

}  // namespace
}  // namespace vanto
