// What the user typed in restate and the restatements kept there, appended line by line to a text
// file of the session folder as it happens, so that the menu can report them.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace vanto {

inline constexpr std::string_view kStatementLogFile = "statements.txt";

enum class StatementKind { Typed, Kept };

// One line of the file: the time its restate run started (YYYY-MM-DD HH:MM:SS.uuuuuu), what kind
// of text, the text.
struct LoggedStatement {
  std::string runTime;
  StatementKind kind;
  std::string text;
  friend bool operator==(const LoggedStatement&, const LoggedStatement&) = default;
};

class StatementLog {
 public:
  explicit StatementLog(std::chrono::system_clock::time_point runStart);

  // Appends one line in the current directory; tells whether it was written. A failure loses
  // only that line: the user's work on the screen goes on.
  bool append(StatementKind kind, std::string_view text) const;

 private:
  std::string runTime_;
};

// The lines of the file's bytes, in their order; a line it cannot read is left out.
std::vector<LoggedStatement> parseStatementLog(std::string_view bytes);

}  // namespace vanto
