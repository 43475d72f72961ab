#include <gtest/gtest.h>

#include <string>

#include "menu_session_fixture.h"
#include "scripted_terminal.h"
#include "session_report.h"
#include "temp_dir.h"

namespace vanto {
namespace {

using testing::localTime;
using testing::readFile;
using testing::records;
using testing::ScriptedTerminal;
using testing::TempDir;
using testing::writeFile;

TEST(SessionReportTest, HoldsTheProblemShortlistIdeasChoicesAndSuggestionsInOrder) {
  TempDir dir;
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "menu"};
  dir.write("def", "\"cut costs, *fast*\"\r\n");
  writeFile(dir.path() / "history/20261222-090000/y", records({"saw wood"}));
  writeFile(dir.path() / "history/20261222-090000/i", records({"sell old_tools", "- dash"}));
  writeFile(dir.path() / "history/20261222-090000/c", records({"cut thin boards"}));
  dir.write("y", records({"glue", ""}));
  dir.write("i", records({"3. rent a van", "sell old_tools"}));
  dir.write("c", records({"build big boxes"}));
  dir.write("marks.txt", "PE\t3. rent a van\nP\tsell old_tools\nE\tgone\n");

  auto path = writeSessionReport(screen, localTime(2026, 12, 22, 15, 30, 12));
  EXPECT_EQ(path, dir.path() / "report-20261222-153012.md");
  EXPECT_EQ(readFile(path),
            "# VANTO session report\n"
            "\n"
            "Written 2026-12-22 15:30:12.\n"
            "\n"
            "## Problem definition\n"
            "\n"
            "cut costs, \\*fast\\*\n"
            "\n"
            "## Shortlist: practical and effective ideas\n"
            "\n"
            "1. 3\\. rent a van\n"
            "\n"
            "## All ideas\n"
            "\n"
            "- sell old\\_tools (practical)\n"
            "- \\- dash\n"
            "- 3\\. rent a van (practical, effective)\n"
            "\n"
            "## Choices\n"
            "\n"
            "### Run saved 20261222-090000\n"
            "\n"
            "1. saw wood\n"
            "\n"
            "### Latest run\n"
            "\n"
            "1. glue\n"
            "2. _(blank)_\n"
            "\n"
            "## Suggestions\n"
            "\n"
            "### Run saved 20261222-090000\n"
            "\n"
            "1. cut thin boards\n"
            "\n"
            "### Latest run\n"
            "\n"
            "1. build big boxes\n");
}

TEST(SessionReportTest, AnEmptySessionSaysSoInEverySection) {
  TempDir dir;
  ScriptedTerminal terminal;
  TextScreen screen{terminal, "menu"};
  auto path = writeSessionReport(screen, localTime(2027, 1, 2, 3, 4, 5));
  EXPECT_EQ(path.filename(), "report-20270102-030405.md");
  EXPECT_EQ(readFile(path),
            "# VANTO session report\n"
            "\n"
            "Written 2027-01-02 03:04:05.\n"
            "\n"
            "## Problem definition\n"
            "\n"
            "_No problem defined yet._\n"
            "\n"
            "## Shortlist: practical and effective ideas\n"
            "\n"
            "_None._\n"
            "\n"
            "## All ideas\n"
            "\n"
            "_None._\n"
            "\n"
            "## Choices\n"
            "\n"
            "_None._\n"
            "\n"
            "## Suggestions\n"
            "\n"
            "_None._\n");
}

}  // namespace
}  // namespace vanto
