// The session as the menu holds it: the store of the session folder, the current problem and its
// `def`, and the problem's working folder, in which the menu stands so that the programs it
// starts run there.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/session_store.h"

namespace vanto {

class Session {
 public:
  // Opens the store of the session folder, the current directory: made at the first start (an
  // older session folder taken in once, as problem 1), with what runs left in the problems'
  // working folders taken in. Then moves into the current problem's working folder.
  static Session open(std::chrono::system_clock::time_point now);

  SessionStore& store() { return *store_; }
  const std::filesystem::path& folder() const { return folder_; }
  int problemNumber() const { return problem_; }
  ProblemCounts counts() { return store_->counts(problem_); }

  // The definition in the problem's `def`, when it holds one that is not empty: as typed, where
  // the store keeps it so.
  const std::optional<std::string>& problem() const { return definition_; }
  // The definition kept before, when `def` was left empty or changed since: the user may want
  // it back.
  const std::optional<std::string>& previousDefinition() const { return previous_; }
  bool definitionLeftEmpty() const { return !definition_.has_value(); }
  // Writes the previous definition back into `def` and keeps it again, as the latest.
  void bringBackDefinition(std::chrono::system_clock::time_point now);
  // Writes `def` with a definition typed in the menu and keeps it.
  void defineProblem(std::string_view definition, std::chrono::system_clock::time_point now);

  // Makes a new problem, with its working folder, and makes it current.
  void newProblem(std::chrono::system_clock::time_point now);
  // Makes the problem current.
  void switchTo(int problem, std::chrono::system_clock::time_point now);

 private:
  // Moves into the current problem's working folder and reads its `def`; a definition there
  // that is not the latest kept is kept now, and the one known before (when `def` no longer
  // holds it) is offered back.
  void enterProblem(std::chrono::system_clock::time_point now,
                    const std::optional<std::string>& known);
  // The problem's latest definition that is not empty.
  std::optional<std::string> latestDefinition();

  std::filesystem::path folder_;
  std::unique_ptr<SessionStore> store_;
  int problem_ = 0;
  std::optional<std::string> definition_;
  std::optional<std::string> previous_;
};

}  // namespace vanto
