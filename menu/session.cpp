#include "session.h"

#include <unordered_set>

#include "files/problem_file.h"
#include "session_files.h"
#include "store/old_statement_log.h"
#include "text/time_stamp.h"

namespace vanto {

namespace {

// Appends the non-empty texts of each run not seen before.
void addDistinct(std::vector<std::string>& items, std::unordered_set<std::string_view>& seen,
                 const std::vector<RecordRun>& runs, std::vector<std::string> RecordRun::*texts) {
  for (const RecordRun& run : runs) {
    for (const std::string& text : run.*texts) {
      if (!text.empty() && seen.insert(text).second) items.push_back(text);
    }
  }
}

}  // namespace

Session Session::load(TextScreen& screen, std::chrono::system_clock::time_point now) {
  Session session;
  std::optional<std::string> problem = readProblemFileIfAny();
  if (problem && !problem->empty()) session.problem_ = std::move(problem);
  session.definitions_ = loadKeptDefinitions(screen);
  auto& kept = session.definitions_;
  if (session.problem_ && (kept.empty() || kept.back().text != *session.problem_)) {
    KeptDefinition seen{readableTimeStamp(now), *session.problem_};
    keepDefinition(screen, seen);
    kept.push_back(std::move(seen));
    if (kept.size() > 1) session.previous_ = kept[kept.size() - 2].text;
  } else if (!session.problem_ && !kept.empty()) {
    session.previous_ = kept.back().text;
  }

  if (auto old = readSessionFile(screen, std::string(kOldStatementLogFile))) {
    session.statements_ = parseOldStatementLog(*old);
  }
  if (auto log = readSessionFile(screen, std::string(kProgramLogFile))) {
    for (LogEntry& entry : parseProgramLog(*log)) {
      bool restated = entry.kind == LogKind::Statement || entry.kind == LogKind::Kept;
      if (entry.program == LoggingProgram::Restate && restated) {
        session.statements_.push_back(std::move(entry));
      }
    }
  }
  session.runs_ = loadRecordRuns(screen);

  std::unordered_set<std::string_view> seen;
  addDistinct(session.items_, seen, session.runs_, &RecordRun::ideas);
  session.ideaCount_ = session.items_.size();
  addDistinct(session.items_, seen, session.runs_, &RecordRun::choices);

  session.marks_ = IdeaMarks::load(screen);
  session.itemFlags_.reserve(session.items_.size());
  for (const std::string& item : session.items_) {
    session.itemFlags_.push_back(session.marks_.flagsOf(item));
    if (session.itemFlags_.back().both()) ++session.shortlisted_;
  }
  return session;
}

void Session::bringBackDefinition(TextScreen& screen, std::chrono::system_clock::time_point now) {
  if (!previous_) return;
  std::string definition = std::move(*previous_);
  previous_.reset();
  defineProblem(screen, definition, now);
}

void Session::defineProblem(TextScreen& screen, std::string_view definition,
                            std::chrono::system_clock::time_point now) {
  writeProblemFile(definition);
  KeptDefinition kept{readableTimeStamp(now), std::string(definition)};
  keepDefinition(screen, kept);
  definitions_.push_back(std::move(kept));
  problem_ = std::string(definition);
  if (problem_->empty()) problem_.reset();
}

std::optional<std::string> Session::firstTypedProblem() const {
  const LogEntry* firstTyped = nullptr;
  for (const LogEntry& statement : statements_) {
    if (statement.kind == LogKind::Statement) {
      firstTyped = &statement;
      break;
    }
  }
  // The problem may have been typed in the menu before restate ever ran: the earlier counts. A
  // restate run's first line comes before the definition it ends with, in the same second.
  const KeptDefinition* firstKept = definitions_.empty() ? nullptr : &definitions_.front();
  if (firstTyped && (!firstKept || readablePart(firstTyped->runTime) <= firstKept->time)) {
    return firstTyped->text;
  }
  if (firstKept) return firstKept->text;
  return std::nullopt;
}

void Session::toggle(std::size_t item, Mark mark) {
  bool wasShortlisted = itemFlags_[item].both();
  itemFlags_[item] = marks_.toggle(items_[item], mark);
  marks_.save();
  bool changed = itemFlags_[item].both() != wasShortlisted;
  if (changed) shortlisted_ = wasShortlisted ? shortlisted_ - 1 : shortlisted_ + 1;
  // Written at the first mark, so that it agrees with marks.txt from then on; after that most
  // marks leave the shortlist as it was, and need not rewrite it.
  if (changed || !shortlistSaved_) IdeaMarks::saveShortlist(shortlist());
  shortlistSaved_ = true;
}

std::vector<std::string_view> Session::shortlist() const {
  std::vector<std::string_view> chosen;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (itemFlags_[i].both()) chosen.push_back(items_[i]);
  }
  return chosen;
}

}  // namespace vanto
