#include "session_report.h"

#include "files/file_replacement.h"
#include "markdown_text.h"
#include "store/run_turns.h"
#include "text/printable_text.h"
#include "text/time_stamp.h"

namespace vanto {

namespace {

constexpr std::string_view kReportPrefix = "report-";
constexpr std::string_view kReportSuffix = ".md";
constexpr int kFirstSuffix = 2;

constexpr std::string_view kTitle = "# VANTO session report\n\n";
constexpr std::string_view kWrittenLead = "Written ";
constexpr std::string_view kFirstTypedHeading = "## The problem as first typed\n\n";
constexpr std::string_view kProblemHeading = "## Problem definition\n\n";
constexpr std::string_view kNoProblem = "_No problem defined yet._\n";
constexpr std::string_view kDefinitionsHeading = "## Definitions, oldest first\n\n";
constexpr std::string_view kRestateHeading = "## Restate runs\n\n";
constexpr std::string_view kRestateRunLead = "### Run of ";
constexpr std::string_view kTypedHeading = "Statements typed:\n\n";
constexpr std::string_view kKeptHeading = "Restatements kept:\n\n";
constexpr std::string_view kShortlistHeading = "## Shortlist: practical and effective ideas\n\n";
constexpr std::string_view kIdeaRunsHeading = "## Idea runs\n\n";
constexpr std::string_view kHistoryRunLead = "### Run saved ";
constexpr std::string_view kNamedRunLead = "### Run ";
constexpr std::string_view kLatestRun = "### Latest run\n\n";
constexpr std::string_view kIdeagenRunLead = "### Run of ";
constexpr std::string_view kTurnsHeading = "Suggestions and the choices they led to:\n\n";
constexpr std::string_view kChoiceLead = " -> ";
constexpr std::string_view kNoChoice = " -> _(no choice)_";
constexpr std::string_view kRemovedChoice = " -> _(removed)_";
constexpr std::string_view kOtherChoicesHeading = "Other choices:\n\n";
constexpr std::string_view kIdeasHeading = "Ideas:\n\n";
constexpr std::string_view kNone = "_None._\n";
constexpr std::string_view kPracticalNote = " (practical)";
constexpr std::string_view kEffectiveNote = " (effective)";
constexpr std::string_view kBothNote = " (practical, effective)";
constexpr std::string_view kBlankRecord = "_(blank)_";
std::string recordItem(const std::string& text) {
  return text.empty() ? std::string(kBlankRecord) : escaped(text);
}

std::string_view noteOf(MarkFlags flags) {
  // Tested first, since an item with both marks would also pass either of the single tests below.
  if (flags.both()) return kBothNote;
  if (flags.practical) return kPracticalNote;
  if (flags.effective) return kEffectiveNote;
  return {};
}

// Items numbered from 1, each made by the function; "None." for no items.
template <typename Items, typename Item>
void appendNumbered(std::string& out, const Items& items, Item item) {
  // The blank line after the loop follows "None." as well, so callers add no spacing of their own.
  if (items.empty()) out += kNone;
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += std::to_string(i + 1) + ". " + item(items[i]) + '\n';
  }
  out += '\n';
}

// The problem as the user first typed it: restate's first statement, or the first definition
// kept when that came earlier (typed in the menu, say).
std::optional<std::string> firstTyped(const std::vector<StoredDefinition>& definitions,
                                      const std::vector<StoredRun>& runs) {
  const StoredRun* firstRestate = nullptr;
  for (const StoredRun& run : runs) {
    if (!run.statements.empty()) {
      firstRestate = &run;
      break;
    }
  }
  // A restate run's first line comes before the definition it ends with, in the same second.
  const StoredDefinition* firstKept = definitions.empty() ? nullptr : &definitions.front();
  if (firstRestate &&
      (!firstKept || readablePart(firstRestate->started) <= readablePart(firstKept->time))) {
    return firstRestate->statements.front();
  }
  if (firstKept) return firstKept->text;
  return std::nullopt;
}

void appendRestateRuns(std::string& out, const std::vector<StoredRun>& runs,
                       TextEncoding encoding) {
  out += kRestateHeading;
  bool any = false;
  auto printable = [encoding](const std::string& text) {
    return escaped(printableText(text, encoding));
  };
  for (const StoredRun& run : runs) {
    if (run.statements.empty() && run.kept.empty()) continue;
    any = true;
    out += std::string(kRestateRunLead) +
           escaped(printableText(readablePart(run.started), encoding)) + "\n\n";
    out += kTypedHeading;
    appendNumbered(out, run.statements, printable);
    out += kKeptHeading;
    appendNumbered(out, run.kept, printable);
  }
  if (!any) out += std::string(kNone) + '\n';
}

void appendIdeaRun(std::string& out, SessionStore& store, int problem, const StoredRun& run,
                   TextEncoding encoding) {
  if (!run.name.empty()) {
    if (!run.started.empty()) {
      out += std::string(kHistoryRunLead) + run.started + "\n\n";
    } else {
      out += std::string(kNamedRunLead) + escaped(printableText(run.name, encoding)) + "\n\n";
    }
  } else if (run.started.empty()) {
    out += kLatestRun;
  } else {
    out += std::string(kIdeagenRunLead) +
           escaped(printableText(readablePart(run.started), encoding)) + "\n\n";
  }
  auto noteFor = [&](const std::string& text) {
    std::string_view listed = text;
    listed.remove_prefix(std::min(listed.find_first_not_of(' '), listed.size()));
    return std::string(noteOf(store.flagsOf(problem, listed)));
  };
  auto item = [encoding](const std::string& text) {
    std::string_view listed = text;
    listed.remove_prefix(std::min(listed.find_first_not_of(' '), listed.size()));
    return recordItem(printableText(listed, encoding));
  };
  out += kTurnsHeading;
  std::vector<RunTurn> turns;
  std::vector<std::string> rest;
  for (const RunTurn& turn : runTurns(run.suggestions.size(), run.choices.size())) {
    if (turn.suggestion) {
      turns.push_back(turn);
    } else if (!run.choiceRemoved[*turn.choice]) {
      rest.push_back(run.choices[*turn.choice]);
    }
  }
  appendNumbered(out, turns, [&](const RunTurn& turn) {
    std::string line = item(run.suggestions[*turn.suggestion]);
    if (!turn.choice) return line + std::string(kNoChoice);
    if (run.choiceRemoved[*turn.choice]) return line + std::string(kRemovedChoice);
    return line + std::string(kChoiceLead) + item(run.choices[*turn.choice]) +
           noteFor(run.choices[*turn.choice]);
  });
  if (!rest.empty()) {
    out += kOtherChoicesHeading;
    appendNumbered(out, rest,
                   [&](const std::string& choice) { return item(choice) + noteFor(choice); });
  }
  out += kIdeasHeading;
  appendNumbered(out, run.ideas,
                 [&](const std::string& idea) { return item(idea) + noteFor(idea); });
}

}  // namespace

std::string reportText(SessionStore& store, int problem,
                       const std::optional<std::string>& definition, const std::string& written,
                       TextEncoding encoding) {
  std::string out(kTitle);
  out += std::string(kWrittenLead) + written + ".\n\n";
  const std::vector<StoredDefinition> definitions = store.definitions(problem);
  const std::vector<StoredRun> runs = store.runs(problem);

  if (auto first = firstTyped(definitions, runs)) {
    out += kFirstTypedHeading;
    out += escaped(printableText(*first, encoding)) + "\n\n";
  }

  out += kProblemHeading;
  out += definition ? escaped(printableText(*definition, encoding)) + '\n' : kNoProblem;
  out += '\n';

  out += kDefinitionsHeading;
  appendNumbered(out, definitions, [encoding](const StoredDefinition& kept) {
    return escaped(printableText(readablePart(kept.time), encoding)) + ": " +
           (kept.text.empty() ? std::string(kBlankRecord)
                              : escaped(printableText(kept.text, encoding)));
  });

  appendRestateRuns(out, runs, encoding);

  out += kShortlistHeading;
  appendNumbered(out, store.shortlist(problem), [encoding](const std::string& text) {
    return escaped(printableText(text, encoding));
  });

  out += kIdeaRunsHeading;
  bool any = false;
  for (const StoredRun& run : runs) {
    if (run.suggestions.empty() && run.choices.empty() && run.ideas.empty()) continue;
    any = true;
    appendIdeaRun(out, store, problem, run, encoding);
  }
  if (!any) out += std::string(kNone) + '\n';
  // One line end at the end of the file, not two.
  out.pop_back();
  return out;
}

std::filesystem::path writeSessionReport(TextScreen& screen, Session& session,
                                         std::chrono::system_clock::time_point now) {
  std::string text = reportText(session.store(), session.problemNumber(), session.problem(),
                                readableTimeStamp(now), screen.textEncoding());

  // A report is never written over an older one, not even one of the same second: each name is
  // tried by creating it, never by looking first.
  const std::string stamp = fileTimeStamp(now);
  std::string name = std::string(kReportPrefix) + stamp + std::string(kReportSuffix);
  for (int suffix = kFirstSuffix; !createFile(session.folder() / name, text); ++suffix) {
    name = std::string(kReportPrefix) + stamp + '-' + std::to_string(suffix) +
           std::string(kReportSuffix);
  }
  return session.folder() / name;
}

}  // namespace vanto
