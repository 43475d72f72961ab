// Arbitrary contents of the files the menu takes into its store when it starts: a session
// folder of the old layout (the marks, the definitions, restate's statements, a copy an earlier
// menu took, a whole run and the record files in use) and what a run left in the problem's
// working folder (the records and the programs' log). Opening must list each text once with the
// counts it shows, give a report, take each run in once and remove its files; a mark toggled
// twice is as it was.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

#include "console/text_screen.h"
#include "files/program_log.h"
#include "files/record_format.h"
#include "fuzz_input.h"
#include "invariants.h"
#include "scratch_directory.h"
#include "scripted_terminal.h"
#include "session.h"
#include "session_report.h"
#include "store/old_definitions.h"
#include "store/old_marks.h"
#include "store/old_statement_log.h"
#include "store/working_folders.h"
#include "text/failure.h"

namespace vanto::fuzzing {
namespace {

using namespace test_support;

constexpr std::string_view kKeyAfterPause = "x";
// Each file takes a length from one byte of the input, in steps that let whole records come up.
constexpr std::size_t kLengthStep = 7;
const std::filesystem::path kCopy = "history/20260101-100000";
const std::filesystem::path kWholeRun = "history/run-20260101-110000";

std::int64_t itemCount(SessionStore& store) {
  return static_cast<std::int64_t>(store.items(0, true).size());
}

void checkSession(Session& session) {
  SessionStore& store = session.store();
  const int problem = session.problemNumber();
  SessionStore::ReviewOrder order = store.reviewOrder(problem, true);
  ProblemCounts counts = store.counts(problem);
  std::unordered_set<std::string> seen;
  std::int64_t ideas = 0, choices = 0, shortlisted = 0, removed = 0;
  for (std::size_t i = 0; i < order.entries.size(); ++i) {
    ReviewEntry entry = store.entry(order.entries[i]);
    require(!entry.text.empty(), "no blank entry");
    require(entry.text.size() <= kRecordLength, "an entry fits its record");
    require(seen.insert(entry.text).second, "each text listed once");
    require(entry.idea == (static_cast<int>(i) < order.ideas), "the ideas come first");
    require(store.flagsOf(problem, entry.text) == entry.flags, "an entry's marks are its text's");
    if (entry.removed) {
      ++removed;
      continue;
    }
    ++(entry.idea ? ideas : choices);
    if (entry.flags.both()) ++shortlisted;
  }
  require(counts.ideas == ideas && counts.choices == choices, "the counts are the entries");
  require(counts.shortlisted == shortlisted && counts.removed == removed,
          "the shortlist count is the entries marked both");
  require(static_cast<std::int64_t>(store.shortlist(problem).size()) == shortlisted,
          "the shortlist holds the entries marked both");
  std::string report = reportText(store, problem, session.problem(), "now", TextEncoding::Bytes);
  require(report.ends_with('\n') && !report.ends_with("\n\n"), "the report ends in one line end");

  if (order.entries.empty()) return;
  ItemId first = order.entries.front();
  MarkFlags before = store.entry(first).flags;
  store.toggle(first, Mark::Practical);
  store.toggle(first, Mark::Practical);
  require(store.entry(first).flags == before, "a mark toggled twice is as it was");
  require(store.counts(problem).shortlisted == shortlisted, "and the shortlist count too");
}

}  // namespace
}  // namespace vanto::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vanto;
  using namespace vanto::fuzzing;
  namespace fs = std::filesystem;
  FuzzInput input(data, size);
  const test_support::TempDir& folder = scratchDirectory();
  fs::current_path(folder.path());
  std::error_code ignored;
  for (std::string_view name : {"history", "problem-1"})
    fs::remove_all(folder.path() / name, ignored);
  for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove(entry.path(), ignored);
  fs::create_directories(folder.path() / kCopy);
  fs::create_directories(folder.path() / kWholeRun);
  fs::create_directories(folder.path() / workingFolder(1));
  const fs::path run = workingFolder(1);
  const fs::path files[] = {kOldMarksFile,        kOldDefinitionsFile,  kOldStatementLogFile,
                            kCopy / "i",          kCopy / "y",          kWholeRun / "i",
                            kWholeRun / "c",      kIdeasFile,           kResponsesFile,
                            run / kIdeasFile,     run / kResponsesFile, run / kSuggestionsFile,
                            run / kProgramLogFile};
  for (const fs::path& file : files) {
    std::size_t length = input.takeByte() * kLengthStep;
    folder.write(file.string(), input.takeText(length));
  }

  ScriptedTerminal terminal;
  terminal.typeAfterPause(kKeyAfterPause);
  TextScreen screen(terminal, "fuzz");
  try {
    std::int64_t taken = 0;
    {
      Session session = Session::open({});
      for (const fs::path& file : {run / kIdeasFile, run / kProgramLogFile}) {
        require(!fs::exists(folder.path() / file), "a run's files go once it is taken in");
      }
      checkSession(session);
      taken = itemCount(session.store());
    }
    Session again = Session::open({});
    require(itemCount(again.store()) == taken, "nothing is taken in twice");
  } catch (const Failure&) {
    // A refusal naming the file is a way out; nothing the input holds calls for one, but it is
    // not a crash.
  } catch (const ProgramExited&) {
  } catch (const KeysRanOut&) {
    require(false, "the session opens without waiting for a key");
  }
  return 0;
}
