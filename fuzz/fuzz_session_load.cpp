// Arbitrary contents of the files the menu reads when it starts: the marks, the definitions,
// restate's statements, a copy an earlier menu took, a whole run and the record files in use.
// Loading must give each run's records once, a list of distinct texts with the marks it counts,
// and a report; a mark toggled twice is as it was.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

#include "console/text_screen.h"
#include "files/record_format.h"
#include "fuzz_input.h"
#include "invariants.h"
#include "scratch_directory.h"
#include "scripted_terminal.h"
#include "session.h"
#include "session_report.h"
#include "store/old_statement_log.h"
#include "text/printable_text.h"

namespace vanto::fuzzing {
namespace {

using namespace test_support;

constexpr std::string_view kKeyAfterPause = "x";
// Each file takes a length from one byte of the input, in steps that let whole records come up.
constexpr std::size_t kLengthStep = 7;
const std::filesystem::path kCopy = "history/20260101-100000";
const std::filesystem::path kWholeRun = "history/run-20260101-110000";

bool isPrintable(std::string_view text) {
  return printableText(text, TextEncoding::Bytes) == text;
}

void checkSession(Session& session) {
  const auto& items = session.items();
  require(session.ideaCount() <= items.size(), "no more ideas than items");
  std::unordered_set<std::string_view> seen;
  std::size_t shortlisted = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    require(!items[i].empty(), "no blank item");
    require(items[i].size() <= kRecordLength, "an item fits its record");
    require(isPrintable(items[i]), "an item is printable");
    require(seen.insert(items[i]).second, "each text listed once");
    require(session.flagsOf(i) == session.flagsOf(items[i]), "an item's marks are its text's");
    if (session.flagsOf(i).both()) ++shortlisted;
  }
  require(session.shortlisted() == shortlisted, "the shortlist count is the items marked both");
  require(session.shortlist().size() == shortlisted, "the shortlist holds the items marked both");
  for (const RecordRun& run : session.runs()) require(!run.empty(), "no run without a record");
  for (const LogEntry& line : session.statements()) {
    require(!line.runTime.empty(), "a statement has its run's time");
    require(line.text.find('\n') == std::string::npos, "a statement is one line");
  }
  for (const KeptDefinition& definition : session.definitions()) {
    require(!definition.time.empty(), "a definition has its time");
    require(definition.text.find('\n') == std::string::npos, "a definition is one line");
  }
  std::string report = reportText(session, "now", TextEncoding::Bytes);
  require(report.ends_with('\n') && !report.ends_with("\n\n"), "the report ends in one line end");

  if (items.empty()) return;
  MarkFlags before = session.flagsOf(0);
  session.toggle(0, Mark::Practical);
  session.toggle(0, Mark::Practical);
  require(session.flagsOf(0) == before, "a mark toggled twice is as it was");
  require(session.shortlisted() == shortlisted, "and the shortlist count too");
}

}  // namespace
}  // namespace vanto::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanto;
  using namespace vanto::fuzzing;
  namespace fs = std::filesystem;
  FuzzInput input(data, size);
  const test_support::TempDir& folder = scratchDirectory();
  std::error_code ignored;
  fs::remove_all(folder.path() / "history", ignored);
  fs::create_directories(folder.path() / kCopy);
  fs::create_directories(folder.path() / kWholeRun);
  const fs::path files[] = {kMarksFile,  kDefinitionsFile, kOldStatementLogFile, kProgramLogFile,
                            kCopy / "i", kCopy / "y",      kWholeRun / "i",      kWholeRun / "c",
                            kIdeasFile,  kResponsesFile};
  for (const fs::path& file : files) {
    std::size_t length = input.takeByte() * kLengthStep;
    folder.write(file.string(), input.takeText(length));
  }

  ScriptedTerminal terminal;
  terminal.typeAfterPause(kKeyAfterPause);
  TextScreen screen(terminal, "fuzz");
  try {
    Session session = Session::load(screen, {});
    checkSession(session);
  } catch (const ProgramExited&) {
    // A fatal stop is a way out; nothing the input holds calls for one, but it is not a crash.
  } catch (const KeysRanOut&) {
    require(false, "the session loads without waiting for a key");
  }
  return 0;
}
