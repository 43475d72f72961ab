// The session report: a Markdown file that reads as the record of the session, from the problem
// as first typed to the last idea run.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "console/text_screen.h"
#include "session.h"

namespace vanto {

// The report's text; written is when, in words. Texts the user typed keep the characters the
// encoding shows; other bytes become '?'.
std::string reportText(const Session& session, const std::string& written, TextEncoding encoding);

// Writes report-YYYYMMDD-HHMMSS.md (with a suffix when that exists) in the current directory
// from the session; gives its full path.
std::filesystem::path writeSessionReport(TextScreen& screen, const Session& session,
                                         std::chrono::system_clock::time_point now);

}  // namespace vanto
