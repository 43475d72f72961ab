#include "session_report.h"

#include "file_replacement.h"
#include "printable_text.h"
#include "problem_file.h"
#include "session_files.h"
#include "time_stamp.h"

namespace vanto {

namespace {

constexpr std::string_view kReportPrefix = "report-";
constexpr std::string_view kReportSuffix = ".md";
constexpr int kFirstSuffix = 2;

constexpr std::string_view kTitle = "# VANTO session report\n\n";
constexpr std::string_view kWrittenLead = "Written ";
constexpr std::string_view kProblemHeading = "## Problem definition\n\n";
constexpr std::string_view kNoProblem = "_No problem defined yet._\n";
constexpr std::string_view kShortlistHeading = "## Shortlist: practical and effective ideas\n\n";
constexpr std::string_view kIdeasHeading = "## All ideas\n\n";
constexpr std::string_view kChoicesHeading = "## Choices\n\n";
constexpr std::string_view kSuggestionsHeading = "## Suggestions\n\n";
constexpr std::string_view kNone = "_None._\n";
constexpr std::string_view kHistoryRunLead = "### Run saved ";
constexpr std::string_view kLatestRun = "### Latest run\n\n";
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

void appendNumbered(std::string& out, const std::vector<std::string>& items) {
  if (items.empty()) {
    out += kNone;
    return;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += std::to_string(i + 1) + ". " + recordItem(items[i]) + '\n';
  }
}

// One sub-section per run, each run's records numbered as they are stored.
void appendRuns(std::string& out, const std::vector<RecordRun>& runs,
                std::vector<std::string> RecordRun::*records) {
  bool any = false;
  for (const RecordRun& run : runs) {
    const auto& items = run.*records;
    if (items.empty()) continue;
    any = true;
    if (run.name.empty()) {
      out += kLatestRun;
    } else {
      out += std::string(kHistoryRunLead) + escaped(run.name) + "\n\n";
    }
    appendNumbered(out, items);
    out += '\n';
  }
  if (!any) out += std::string(kNone) + '\n';
}

std::string_view noteOf(MarkFlags flags) {
  if (flags.both()) return kBothNote;
  if (flags.practical) return kPracticalNote;
  if (flags.effective) return kEffectiveNote;
  return {};
}

}  // namespace

std::string reportText(const ReportContent& content) {
  std::string out(kTitle);
  out += std::string(kWrittenLead) + content.written + ".\n\n";

  out += kProblemHeading;
  if (content.problem && !content.problem->empty()) {
    out += escaped(printableText(*content.problem)) + '\n';
  } else {
    out += kNoProblem;
  }
  out += '\n';

  std::vector<std::string> ideas = distinctIdeas(content.runs);
  out += kShortlistHeading;
  appendNumbered(out, content.marks.shortlist(ideas));
  out += '\n';

  out += kIdeasHeading;
  if (ideas.empty()) out += kNone;
  for (const std::string& idea : ideas) {
    out += "- " + escaped(idea) + std::string(noteOf(content.marks.flagsOf(idea))) + '\n';
  }
  out += '\n';

  out += kChoicesHeading;
  appendRuns(out, content.runs, &RecordRun::responses);
  out += kSuggestionsHeading;
  appendRuns(out, content.runs, &RecordRun::suggestions);
  // One line end at the end of the file, not two.
  out.pop_back();
  return out;
}

std::filesystem::path writeSessionReport(TextScreen& screen,
                                         std::chrono::system_clock::time_point now) {
  ReportContent content{readableTimeStamp(now), readProblemFileIfAny(screen),
                        loadRecordRuns(screen), IdeaMarks::load(screen)};
  std::string text = reportText(content);

  // A report is never written over an older one, not even one of the same second.
  const std::string stamp = fileTimeStamp(now);
  std::string name = std::string(kReportPrefix) + stamp + std::string(kReportSuffix);
  std::error_code unknown;  // a name that cannot even be looked at fails when it is written
  for (int suffix = kFirstSuffix; std::filesystem::exists(name, unknown); ++suffix) {
    name = std::string(kReportPrefix) + stamp + '-' + std::to_string(suffix) +
           std::string(kReportSuffix);
  }
  replaceFile(screen, name, text);
  std::error_code ignored;
  std::filesystem::path full = std::filesystem::absolute(name, ignored);
  return full.empty() ? std::filesystem::path(name) : full;
}

}  // namespace vanto
