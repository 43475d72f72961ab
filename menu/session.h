// The session folder as the menu holds it: read once when the menu starts, so that no key reads
// a file, and written as the user changes it.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"
#include "files/program_log.h"
#include "idea_marks.h"
#include "kept_definitions.h"
#include "session_records.h"

namespace vanto {

class Session {
 public:
  // Reads the folder; a definition in `def` that is not the latest kept is kept now.
  static Session load(TextScreen& screen, std::chrono::system_clock::time_point now);

  // The definition in `def`, when it holds one that is not empty.
  const std::optional<std::string>& problem() const { return problem_; }
  // The definition kept before, when `def` was left empty or changed since: the user may want
  // it back.
  const std::optional<std::string>& previousDefinition() const { return previous_; }
  bool definitionLeftEmpty() const { return !problem_.has_value(); }
  // Writes the previous definition back into `def` and keeps it again, as the latest.
  void bringBackDefinition(TextScreen& screen, std::chrono::system_clock::time_point now);
  // Writes `def` with a definition typed in the menu and keeps it.
  void defineProblem(TextScreen& screen, std::string_view definition,
                     std::chrono::system_clock::time_point now);

  const std::vector<KeptDefinition>& definitions() const { return definitions_; }
  const std::vector<LogEntry>& statements() const { return statements_; }
  // The problem as the user first typed it: restate's first statement, or the first definition
  // kept when that came earlier (typed in the menu, say).
  std::optional<std::string> firstTypedProblem() const;
  const std::vector<RecordRun>& runs() const { return runs_; }

  // What the user can mark: the ideas, each text once, then the choices of the word panel that
  // are no idea's text.
  const std::vector<std::string>& items() const { return items_; }
  std::size_t ideaCount() const { return ideaCount_; }
  std::size_t choiceCount() const { return items_.size() - ideaCount_; }
  MarkFlags flagsOf(std::size_t item) const { return itemFlags_[item]; }
  MarkFlags flagsOf(std::string_view text) const { return marks_.flagsOf(text); }
  // Changes a mark and saves the marks, and the shortlist when it changed, at once.
  void toggle(std::size_t item, Mark mark);
  std::size_t shortlisted() const { return shortlisted_; }
  // The items marked both practical and effective, in their order.
  std::vector<std::string_view> shortlist() const;

 private:
  std::optional<std::string> problem_;
  std::optional<std::string> previous_;
  std::vector<KeptDefinition> definitions_;
  std::vector<LogEntry> statements_;
  std::vector<RecordRun> runs_;
  std::vector<std::string> items_;
  std::size_t ideaCount_ = 0;
  IdeaMarks marks_;
  std::vector<MarkFlags> itemFlags_;
  std::size_t shortlisted_ = 0;
  bool shortlistSaved_ = false;
};

}  // namespace vanto
