// The session's store: its problems and, for each, the definitions, restate's statements and
// ideagen's runs with every record in order, the marks and the edits, all in one SQLite file of
// the session folder. Every change is one transaction; every failure is a Failure naming the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/session_layout.h"
#include "store/database.h"
#include "store/item_kind.h"
#include "store/marks.h"

namespace vanto {

using ItemId = std::int64_t;
using RunId = std::int64_t;

struct ProblemCounts {
  std::int64_t ideas = 0;
  std::int64_t choices = 0;
  std::int64_t shortlisted = 0;
  std::int64_t removed = 0;
};

struct ProblemSummary {
  int number = 0;
  // The latest definition, or before one the first statement; empty when neither is there.
  std::string label;
  std::string used;  // YYYY-MM-DD HH:MM:SS
  ProblemCounts counts;
};

// An idea or a choice as the review lists it: each text of a problem once.
struct ReviewEntry {
  ItemId id = 0;
  std::string text;
  bool idea = false;
  MarkFlags flags;
  bool removed = false;
};

struct StoredDefinition {
  std::string time;
  std::string text;
  friend bool operator==(const StoredDefinition&, const StoredDefinition&) = default;
};

// One stored text as search and export give it.
struct StoredItem {
  ItemId id = 0;
  int problem = 0;
  RunId run = 0;  // 0 for a definition typed in the menu
  ItemKind kind = ItemKind::Idea;
  std::string time;
  std::string text;                     // as edited, when it was
  std::optional<std::string> original;  // the text before an edit
  std::size_t place = 0;                // among its run's items of its kind, from 0
  MarkFlags flags;
  bool removed = false;
};

// A run as the report shows it, its records in order; removed ideas left out, removed choices
// kept in their places (each suggestion leads to the choice of its turn) and told apart.
struct StoredRun {
  RunId id = 0;
  std::string program;
  std::string started;
  std::string name;  // the folder an imported run came from; empty for the others
  std::vector<std::string> suggestions;
  std::vector<std::string> choices;
  std::vector<bool> choiceRemoved;  // beside choices
  std::vector<std::string> ideas;
  std::vector<std::string> statements;
  std::vector<std::string> kept;
};

class SessionStore {
 public:
  // Opens the store at path: created (0600) when create is set and it does not exist, brought up
  // to this build's schema, in WAL with foreign keys on.
  SessionStore(const std::filesystem::path& path, bool create);

  Database& database() { return database_; }

  // The state's named values: the current problem, the one-time import.
  std::optional<std::int64_t> stateValue(std::string_view name);
  void setState(std::string_view name, std::int64_t value);

  // The current problem; 0 before the first.
  int currentProblem();
  // Makes the next problem, numbered after every one made before, and makes it current.
  int makeProblem(std::string_view now);
  // The same inside a transaction of the caller.
  int addProblem(std::string_view now);
  void makeCurrent(int problem, std::string_view now);
  bool hasProblem(int problem);
  std::int64_t problemCount();
  std::vector<ProblemSummary> problems();
  ProblemCounts counts(int problem);

  // The definitions of the problem, oldest first: those restate logged as typed, those typed
  // in the menu and those the menu found in `def`.
  std::vector<StoredDefinition> definitions(int problem);
  void keepDefinition(int problem, std::string_view text, std::string_view time);

  // Inside a transaction of the caller: a run, and each of its texts in order; a file taken in
  // (run 0 for one that held nothing).
  RunId addRun(int problem, std::string_view program, std::string_view started,
               std::string_view name = {});
  void addItem(int problem, RunId run, ItemKind kind, std::int64_t place, std::string_view time,
               std::string_view text);
  void addLooseMark(int problem, std::string_view text, MarkFlags flags);
  bool wasTaken(std::string_view fileIdentity);
  void recordTaken(std::string_view fileIdentity, RunId run);

  // The review's entries in order, ideas first; the removed ones only when asked for.
  struct ReviewOrder {
    std::vector<ItemId> entries;
    int ideas = 0;  // the first entries, which are ideas
  };
  ReviewOrder reviewOrder(int problem, bool withRemoved);
  ReviewEntry entry(ItemId id);
  MarkFlags toggle(ItemId id, Mark mark);
  void setRemoved(ItemId id, bool removed);
  // Gives false, changing nothing, when another entry of the problem has that text already.
  bool edit(ItemId id, std::string_view text);
  // The texts marked both, in the review's order, removed ones left out.
  std::vector<std::string> shortlist(int problem);
  MarkFlags flagsOf(int problem, std::string_view text);

  // The problem's runs, oldest first, each with its records.
  std::vector<StoredRun> runs(int problem);

  // The items holding all of the words, newest first, at most limit of them; removed ideas and
  // choices left out.
  std::vector<StoredItem> search(std::string_view words, std::size_t limit);
  // Every item of the problem (of all problems for 0), oldest first.
  std::vector<StoredItem> items(int problem, bool withRemoved);

 private:
  ItemId entryFor(int problem, ItemKind kind, ItemId item, std::string_view text);

  Database database_;
};

}  // namespace vanto
