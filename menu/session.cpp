#include "session.h"

#include <unistd.h>

#include <cerrno>

#include "files/problem_file.h"
#include "store/old_session_import.h"
#include "store/run_intake.h"
#include "store/working_folders.h"
#include "text/failure.h"
#include "text/time_stamp.h"

namespace vanto {

namespace {

constexpr std::string_view kImported = "old session imported";

// The definition kept as typed is the one `def` holds as written there.
bool sameDefinition(std::string_view inDef, std::string_view kept) {
  return inDef == kept || inDef == definitionAsWritten(kept);
}

void enter(const std::filesystem::path& folder) {
  if (::chdir(folder.c_str()) != 0) throw Failure(errorFromErrno(errno), folder.string());
}

}  // namespace

Session Session::open(std::chrono::system_clock::time_point now) {
  Session session;
  leaveWorkingFolder();
  std::error_code error;
  session.folder_ = std::filesystem::current_path(error);
  if (error) throw Failure(errorFromErrno(error.value()), ".");
  session.store_ = std::make_unique<SessionStore>(session.folder_ / kStoreFile, true);
  SessionStore& store = *session.store_;
  const std::string time = readableTimeStamp(now);
  if (store.currentProblem() == 0) {
    if (!store.stateValue(kImported) && holdsOldSession(session.folder_)) {
      importOldSession(store, session.folder_, time);
      store.setState(kImported, 1);
    } else {
      store.makeProblem(time);
    }
  }
  // The definition the menu knew before this start: one restate logged since is the change.
  session.problem_ = store.currentProblem();
  std::optional<std::string> known = session.latestDefinition();
  const std::string runTime = preciseTimeStamp(now);
  for (const ProblemSummary& problem : store.problems()) {
    std::filesystem::path folder = session.folder_ / workingFolder(problem.number);
    if (std::filesystem::is_directory(std::filesystem::symlink_status(folder))) {
      takeInRun(store, problem.number, folder, runTime);
    }
  }
  session.enterProblem(now, known);
  return session;
}

std::optional<std::string> Session::latestDefinition() {
  std::vector<StoredDefinition> kept = store_->definitions(problem_);
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    if (!it->text.empty()) return std::move(it->text);
  }
  return std::nullopt;
}

void Session::enterProblem(std::chrono::system_clock::time_point now,
                           const std::optional<std::string>& known) {
  enter(folder_);
  prepareWorkingFolder(problem_);
  enter(folder_ / workingFolder(problem_));
  definition_.reset();
  previous_.reset();
  std::optional<std::string> inDef = readProblemFileIfAny();
  if (inDef && !inDef->empty()) definition_ = std::move(inDef);
  std::optional<std::string> latest = latestDefinition();
  // restate logs the definition as typed: `def` then holds the same one, kept already.
  if (definition_ && (!latest || !sameDefinition(*definition_, *latest))) {
    store_->keepDefinition(problem_, *definition_, readableTimeStamp(now));
  } else if (definition_) {
    // `def` turns inner double quotes to single ones; the user sees the text as typed.
    definition_ = std::move(latest);
  }
  if (known && (!definition_ || !sameDefinition(*definition_, *known))) previous_ = known;
}

void Session::bringBackDefinition(std::chrono::system_clock::time_point now) {
  if (!previous_) return;
  std::string definition = std::move(*previous_);
  previous_.reset();
  defineProblem(definition, now);
}

void Session::defineProblem(std::string_view definition,
                            std::chrono::system_clock::time_point now) {
  writeProblemFile(definition);
  store_->keepDefinition(problem_, definition, readableTimeStamp(now));
  definition_ = std::string(definition);
  if (definition_->empty()) definition_.reset();
}

void Session::newProblem(std::chrono::system_clock::time_point now) {
  problem_ = store_->makeProblem(readableTimeStamp(now));
  enterProblem(now, latestDefinition());
}

void Session::switchTo(int problem, std::chrono::system_clock::time_point now) {
  store_->makeCurrent(problem, readableTimeStamp(now));
  problem_ = problem;
  enterProblem(now, latestDefinition());
}

}  // namespace vanto
