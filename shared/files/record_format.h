// The record files ideagen writes and the menu reads: 60-byte records, text left-aligned and
// padded with blanks, no header, no separators.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vanto {

inline constexpr std::size_t kRecordLength = 60;
inline constexpr char kRecordPadding = ' ';
// Every stored idea keeps at least one blank of its record to spare. Counted in bytes, as the
// record holds it: an idea of letters of two bytes each is too long at 30 of them, never stored
// cut short.
inline constexpr std::size_t kLongestIdea = kRecordLength - 1;

// The choice text of each word-panel turn, the user's own ideas, and every suggestion shown.
enum class RecordFile { Responses, Ideas, Suggestions };

// The drive-qualified names "c:y", "c:i" and "c:c" are the base names in the session's folder:
// there is no drive to qualify, and all three stay together.
inline constexpr std::string_view kResponsesFile = "y";
inline constexpr std::string_view kIdeasFile = "i";
inline constexpr std::string_view kSuggestionsFile = "c";
inline constexpr std::array kRecordFiles{RecordFile::Responses, RecordFile::Ideas,
                                         RecordFile::Suggestions};

constexpr std::string_view recordFileName(RecordFile file) {
  switch (file) {
    case RecordFile::Responses:
      return kResponsesFile;
    case RecordFile::Ideas:
      return kIdeasFile;
    case RecordFile::Suggestions:
      return kSuggestionsFile;
  }
  return {};
}

}  // namespace vanto
