// What restate and ideagen were given and kept, appended line by line to one text file of the
// program's folder as it happens, so that the menu can take it into its store.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace vanto {

inline constexpr std::string_view kProgramLogFile = "log.txt";

enum class LoggingProgram { Restate, Ideagen };
// The program's name as its log lines give it.
std::string_view nameOf(LoggingProgram program);

enum class LogKind {
  Statement,   // a statement typed in restate
  Kept,        // a restatement kept
  Definition,  // a definition as typed, before it was written into `def`
  Refused,     // a line the entry refused
  Choice,      // the full text of a choice at the word panel
};

// One line of the file: the time its run started (YYYY-MM-DD HH:MM:SS.uuuuuu), the program, what
// kind of text, the text.
struct LogEntry {
  std::string runTime;
  LoggingProgram program;
  LogKind kind;
  std::string text;
  friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

class ProgramLog {
 public:
  ProgramLog(LoggingProgram program, std::chrono::system_clock::time_point runStart);

  // Appends one line in the current directory; tells whether it was written. A failure loses
  // only that line: the user's work on the screen goes on. The text is a typed line: no line
  // end in it.
  bool append(LogKind kind, std::string_view text) const;

 private:
  std::string linePrefix_;
};

// The lines of the file's bytes, in their order; a line it cannot read (cut short, say) is left
// out.
std::vector<LogEntry> parseProgramLog(std::string_view bytes);

}  // namespace vanto
