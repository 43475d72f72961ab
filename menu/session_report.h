// The session report: a Markdown file with the problem, the shortlist, every idea, the choices and
// the suggestions of all the idea runs kept in the session folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "idea_marks.h"
#include "session_records.h"
#include "text_screen.h"

namespace vanto {

struct ReportContent {
  std::string written;  // when, in words
  std::optional<std::string> problem;
  std::vector<RecordRun> runs;  // oldest first, the files in use last
  IdeaMarks marks;
};

std::string reportText(const ReportContent& content);

// Writes report-YYYYMMDD-HHMMSS.md (with a suffix when that exists) in the current directory
// from what the session folder holds now; gives its full path.
std::filesystem::path writeSessionReport(TextScreen& screen,
                                         std::chrono::system_clock::time_point now);

}  // namespace vanto
