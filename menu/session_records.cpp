#include "session_records.h"

#include <set>

#include "printable_text.h"
#include "session_files.h"
#include "session_history.h"

namespace vanto {

namespace {

std::vector<std::string> recordsOf(TextScreen& screen, const std::filesystem::path& path) {
  auto bytes = readOptionalFile(screen, path);
  return bytes ? recordTexts(*bytes) : std::vector<std::string>{};
}

RecordRun loadRun(TextScreen& screen, const std::filesystem::path& folder, std::string name) {
  RecordRun run{std::move(name), {}, {}, {}};
  run.responses = recordsOf(screen, folder / kResponsesFile);
  run.ideas = recordsOf(screen, folder / kIdeasFile);
  run.suggestions = recordsOf(screen, folder / kSuggestionsFile);
  return run;
}

}  // namespace

std::vector<std::string> recordTexts(std::string_view bytes) {
  std::vector<std::string> texts;
  for (; bytes.size() >= kRecordLength; bytes.remove_prefix(kRecordLength)) {
    texts.push_back(printableText(withoutTrailingBlanks(bytes.substr(0, kRecordLength))));
  }
  return texts;
}

std::vector<RecordRun> loadRecordRuns(TextScreen& screen) {
  std::vector<RecordRun> runs;
  for (const std::string& name : historyRuns(screen)) {
    runs.push_back(loadRun(screen, std::filesystem::path(kHistoryFolder) / name, name));
  }
  runs.push_back(loadRun(screen, ".", ""));
  return runs;
}

std::vector<std::string> distinctIdeas(const std::vector<RecordRun>& runs) {
  std::vector<std::string> ideas;
  std::set<std::string, std::less<>> seen;
  for (const RecordRun& run : runs) {
    for (const std::string& idea : run.ideas) {
      if (!idea.empty() && seen.insert(idea).second) ideas.push_back(idea);
    }
  }
  return ideas;
}

}  // namespace vanto
