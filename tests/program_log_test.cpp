#include "files/program_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "text/time_stamp.h"

namespace vanto {
namespace {

using test_support::TempDir;

TEST(ProgramLogTest, EachKindOfBothProgramsReadsBackAsWritten) {
  TempDir dir;
  const auto start = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 20000) +
                     std::chrono::microseconds(12);
  const std::string runTime = preciseTimeStamp(start);
  ProgramLog restate(LoggingProgram::Restate, start);
  ProgramLog ideagen(LoggingProgram::Ideagen, start);
  const std::vector<LogEntry> written = {
      {runTime, LoggingProgram::Restate, LogKind::Statement, "roof leaks"},
      {runTime, LoggingProgram::Restate, LogKind::Kept, "how to fix the roof"},
      {runTime, LoggingProgram::Restate, LogKind::Definition, "sell 12\" pizzas"},
      {runTime, LoggingProgram::Ideagen, LogKind::Refused, "a, b"},
      {runTime, LoggingProgram::Ideagen, LogKind::Choice,
       "a choice of more than sixty bytes "
       "which its record cannot hold whole"},
      {runTime, LoggingProgram::Ideagen, LogKind::Choice, ""},
  };
  for (const LogEntry& entry : written) {
    const ProgramLog& log = entry.program == LoggingProgram::Restate ? restate : ideagen;
    ASSERT_TRUE(log.append(entry.kind, entry.text));
  }
  EXPECT_EQ(parseProgramLog(dir.read("log.txt")), written);
  EXPECT_EQ(
      std::filesystem::status(dir.path() / "log.txt").permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // A log that is no regular file is not written through, and says so.
  std::filesystem::remove(dir.path() / "log.txt");
  std::filesystem::create_directory(dir.path() / "log.txt");
  EXPECT_FALSE(restate.append(LogKind::Statement, "lost"));
}

TEST(ProgramLogTest, LinesItCannotReadAreLeftOut) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<LogEntry> entries;
  };
  const std::string t = "2026-12-22 08:00:00.000001";
  const Case cases[] = {
      {"empty", "", {}},
      {"a tab in the text stays in it",
       t + "\trestate\tstatement\ta\tb\n",
       {{t, LoggingProgram::Restate, LogKind::Statement, "a\tb"}}},
      {"CR LF loses its CR",
       t + "\tideagen\tchoice\tx\r\n",
       {{t, LoggingProgram::Ideagen, LogKind::Choice, "x"}}},
      {"a last line cut short is left out",
       t + "\trestate\tkept\twhole\n" + t + "\trestate\tkept\tcut sh",
       {{t, LoggingProgram::Restate, LogKind::Kept, "whole"}}},
      {"unknown program, unknown kind, too few fields, no time",
       t + "\tmenu\tkept\tx\n" + t + "\trestate\ttyped\tx\n" + t + "\trestate\n" +
           "\trestate\tkept\tx\n" + t + "\tideagen\trefused\t\n",
       {{t, LoggingProgram::Ideagen, LogKind::Refused, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseProgramLog(c.bytes), c.entries);
  }
}

}  // namespace
}  // namespace vanto
