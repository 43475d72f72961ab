#include "session_report.h"

#include "files/file_replacement.h"
#include "files/idea_cycle.h"
#include "session_files.h"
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
constexpr std::string_view kTurnsHeading = "Suggestions and the choices they led to:\n\n";
constexpr std::string_view kChoiceLead = " -> ";
constexpr std::string_view kNoChoice = " -> _(no choice)_";
constexpr std::string_view kOtherChoicesHeading = "Other choices:\n\n";
constexpr std::string_view kIdeasHeading = "Ideas:\n\n";
constexpr std::string_view kNone = "_None._\n";
constexpr std::string_view kPracticalNote = " (practical)";
constexpr std::string_view kEffectiveNote = " (effective)";
constexpr std::string_view kBothNote = " (practical, effective)";
constexpr std::string_view kBlankRecord = "_(blank)_";
// Characters that Markdown would take for formatting anywhere in a line, and those that start a
// list item at its beginning (as "- " or "+ " does, or a number with "." or ")").
constexpr std::string_view kMarkdownSpecials = "\\`*_[]<>#|!~";
constexpr std::string_view kListBullets = "-+";
constexpr std::string_view kListNumberEnds = ".)";
constexpr std::string_view kDigits = "0123456789";

std::string escaped(std::string_view text) {
  std::size_t numberEnd = text.find_first_not_of(kDigits);
  bool startsWithNumber = numberEnd != 0 && numberEnd != std::string_view::npos &&
                          kListNumberEnds.find(text[numberEnd]) != std::string_view::npos;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool listMark = (i == 0 && kListBullets.find(c) != std::string_view::npos) ||
                    (startsWithNumber && i == numberEnd);
    if (listMark || kMarkdownSpecials.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string recordItem(const std::string& text) {
  return text.empty() ? std::string(kBlankRecord) : escaped(text);
}

std::string_view noteOf(MarkFlags flags) {
  if (flags.both()) return kBothNote;
  if (flags.practical) return kPracticalNote;
  if (flags.effective) return kEffectiveNote;
  return {};
}

// Items numbered from 1, each made by the function; "None." for no items.
template <typename Items, typename Item>
void appendNumbered(std::string& out, const Items& items, Item item) {
  if (items.empty()) out += kNone;
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += std::to_string(i + 1) + ". " + item(items[i]) + '\n';
  }
  out += '\n';
}

void appendRestateRuns(std::string& out, const std::vector<LogEntry>& statements,
                       TextEncoding encoding) {
  out += kRestateHeading;
  if (statements.empty()) out += std::string(kNone) + '\n';
  for (std::size_t first = 0; first < statements.size();) {
    const std::string& runTime = statements[first].runTime;
    std::vector<std::string> typed;
    std::vector<std::string> kept;
    std::size_t end = first;
    for (; end < statements.size() && statements[end].runTime == runTime; ++end) {
      const LogEntry& line = statements[end];
      (line.kind == LogKind::Statement ? typed : kept)
          .push_back(printableText(line.text, encoding));
    }
    out += std::string(kRestateRunLead) + escaped(printableText(readablePart(runTime), encoding)) +
           "\n\n";
    out += kTypedHeading;
    appendNumbered(out, typed, escaped);
    out += kKeptHeading;
    appendNumbered(out, kept, escaped);
    first = end;
  }
}

void appendIdeaRun(std::string& out, const Session& session, const RecordRun& run,
                   TextEncoding encoding) {
  if (run.name.empty()) {
    out += kLatestRun;
  } else if (!run.saved.empty()) {
    out += std::string(kHistoryRunLead) + run.saved + "\n\n";
  } else {
    out += std::string(kNamedRunLead) + escaped(printableText(run.name, encoding)) + "\n\n";
  }
  out += kTurnsHeading;
  std::vector<std::size_t> turns(run.suggestions.size());
  for (std::size_t i = 0; i < turns.size(); ++i) turns[i] = i;
  std::size_t choicesMet = 0;
  appendNumbered(out, turns, [&](std::size_t s) {
    std::string line = recordItem(run.suggestions[s]);
    std::optional<std::size_t> choice = choiceLedTo(s);
    if (choice && *choice < run.choices.size()) {
      choicesMet = std::max(choicesMet, *choice + 1);
      return line + std::string(kChoiceLead) + recordItem(run.choices[*choice]) +
             std::string(noteOf(session.flagsOf(run.choices[*choice])));
    }
    return line + std::string(kNoChoice);
  });
  if (choicesMet < run.choices.size()) {
    out += kOtherChoicesHeading;
    std::vector<std::string> rest(run.choices.begin() + static_cast<long>(choicesMet),
                                  run.choices.end());
    appendNumbered(out, rest, [&](const std::string& choice) {
      return recordItem(choice) + std::string(noteOf(session.flagsOf(choice)));
    });
  }
  out += kIdeasHeading;
  appendNumbered(out, run.ideas, [&](const std::string& idea) {
    return recordItem(idea) + std::string(noteOf(session.flagsOf(idea)));
  });
}

}  // namespace

std::string reportText(const Session& session, const std::string& written, TextEncoding encoding) {
  std::string out(kTitle);
  out += std::string(kWrittenLead) + written + ".\n\n";

  if (auto first = session.firstTypedProblem()) {
    out += kFirstTypedHeading;
    out += escaped(printableText(*first, encoding)) + "\n\n";
  }

  out += kProblemHeading;
  out +=
      session.problem() ? escaped(printableText(*session.problem(), encoding)) + '\n' : kNoProblem;
  out += '\n';

  out += kDefinitionsHeading;
  appendNumbered(out, session.definitions(), [encoding](const KeptDefinition& definition) {
    return escaped(printableText(definition.time, encoding)) + ": " +
           (definition.text.empty() ? std::string(kBlankRecord)
                                    : escaped(printableText(definition.text, encoding)));
  });

  appendRestateRuns(out, session.statements(), encoding);

  out += kShortlistHeading;
  appendNumbered(out, session.shortlist(), escaped);

  out += kIdeaRunsHeading;
  if (session.runs().empty()) out += std::string(kNone) + '\n';
  for (const RecordRun& run : session.runs()) appendIdeaRun(out, session, run, encoding);
  // One line end at the end of the file, not two.
  out.pop_back();
  return out;
}

std::filesystem::path writeSessionReport(TextScreen& screen, const Session& session,
                                         std::chrono::system_clock::time_point now) {
  std::string text = reportText(session, readableTimeStamp(now), screen.textEncoding());

  // A report is never written over an older one, not even one of the same second: each name is
  // tried by creating it, never by looking first.
  const std::string stamp = fileTimeStamp(now);
  std::string name = std::string(kReportPrefix) + stamp + std::string(kReportSuffix);
  for (int suffix = kFirstSuffix; !createFile(name, text); ++suffix) {
    name = std::string(kReportPrefix) + stamp + '-' + std::to_string(suffix) +
           std::string(kReportSuffix);
  }
  std::error_code ignored;
  std::filesystem::path full = std::filesystem::absolute(name, ignored);
  return full.empty() ? std::filesystem::path(name) : full;
}

}  // namespace vanto
