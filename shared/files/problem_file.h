// The hand-over file `def`: the problem definition one program saves for the next to read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vanto {

inline constexpr std::string_view kProblemFileName = "def";

// Replaces `def` in the current directory with the definition in double quotes and CR LF, as
// replaceFile does: the old file stays whole until the new one is complete on disk; any failure
// throws the Failure of its condition. An item ends at its next double quote, so a double quote
// inside the definition is written as a single quote: the whole text reads back.
void writeProblemFile(std::string_view definition);
// The definition as `def` holds it and reads it back: its double quotes made single.
std::string definitionAsWritten(std::string_view definition);

// The first item of `def`: a quoted item without its quotes, or the text up to the first comma
// or line end. A missing, empty or unreadable file throws the Failure of its condition, and so
// does a `def` that is no regular file of its own (a link, a FIFO, a device, a folder).
std::string readProblemFile();

// As readProblemFile, for a reader to whom a missing `def`, or one of nothing but blanks, only
// means that no problem has been defined yet: it gives nothing then. Other failures throw.
std::optional<std::string> readProblemFileIfAny();

}  // namespace vanto
