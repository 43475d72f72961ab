// The session report: a Markdown file that reads as the record of the current problem, from the
// problem as first typed to the last idea run.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "console/text_screen.h"
#include "session.h"

namespace vanto {

// The report of the problem, whose `def` holds definition; written is when, in words. Texts the
// user typed keep the characters the encoding shows; other bytes become '?'. Removed ideas and
// choices are left out.
std::string reportText(SessionStore& store, int problem,
                       const std::optional<std::string>& definition, const std::string& written,
                       TextEncoding encoding);

// Writes report-YYYYMMDD-HHMMSS.md (with a suffix when that exists) in the session folder for
// the current problem; gives its full path.
std::filesystem::path writeSessionReport(TextScreen& screen, Session& session,
                                         std::chrono::system_clock::time_point now);

}  // namespace vanto
