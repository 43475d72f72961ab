#include "store/schema.h"

#include <array>
#include <string_view>

#include "text/failure.h"

namespace vanto {

namespace {

// Texts are kept as the bytes typed (blobs); times as text, YYYY-MM-DD HH:MM:SS with the
// microseconds of a run's start where they are known. Each step brings version N to N + 1.
constexpr std::string_view kFirstSchema = R"sql(
CREATE TABLE problems(
  number INTEGER PRIMARY KEY AUTOINCREMENT,
  made TEXT NOT NULL,
  used TEXT NOT NULL);
CREATE TABLE state(
  name TEXT PRIMARY KEY,
  value) WITHOUT ROWID;
CREATE TABLE runs(
  id INTEGER PRIMARY KEY,
  problem INTEGER NOT NULL REFERENCES problems(number),
  program TEXT NOT NULL,
  started TEXT NOT NULL,
  name BLOB NOT NULL DEFAULT '');
CREATE INDEX runs_of_problem ON runs(problem, id);
CREATE TABLE taken_files(
  identity TEXT PRIMARY KEY,
  run INTEGER REFERENCES runs(id)) WITHOUT ROWID;
CREATE TABLE entries(
  id INTEGER PRIMARY KEY,
  problem INTEGER NOT NULL REFERENCES problems(number),
  text BLOB NOT NULL,
  idea INTEGER NOT NULL,
  place INTEGER NOT NULL,
  practical INTEGER NOT NULL DEFAULT 0,
  effective INTEGER NOT NULL DEFAULT 0,
  removed INTEGER NOT NULL DEFAULT 0,
  UNIQUE(problem, text));
CREATE INDEX entries_in_order ON entries(problem, idea DESC, place, removed);
CREATE TABLE loose_marks(
  problem INTEGER NOT NULL REFERENCES problems(number),
  text BLOB NOT NULL,
  practical INTEGER NOT NULL,
  effective INTEGER NOT NULL,
  PRIMARY KEY(problem, text)) WITHOUT ROWID;
CREATE TABLE items(
  id INTEGER PRIMARY KEY,
  problem INTEGER NOT NULL REFERENCES problems(number),
  run INTEGER REFERENCES runs(id),
  kind TEXT NOT NULL,
  place INTEGER NOT NULL,
  time TEXT NOT NULL,
  text BLOB NOT NULL,
  edited BLOB,
  entry INTEGER REFERENCES entries(id));
CREATE INDEX items_of_run ON items(run, kind, place);
CREATE INDEX items_of_problem ON items(problem, kind, id);
CREATE INDEX items_of_entry ON items(entry);
CREATE TABLE counts(
  problem INTEGER PRIMARY KEY REFERENCES problems(number),
  ideas INTEGER NOT NULL DEFAULT 0,
  choices INTEGER NOT NULL DEFAULT 0,
  shortlisted INTEGER NOT NULL DEFAULT 0,
  removed INTEGER NOT NULL DEFAULT 0);
CREATE TRIGGER problem_counted AFTER INSERT ON problems BEGIN
  INSERT INTO counts(problem) VALUES (new.number);
END;
CREATE TRIGGER entry_added AFTER INSERT ON entries BEGIN
  UPDATE counts SET
    ideas = ideas + (new.idea AND NOT new.removed),
    choices = choices + (NOT new.idea AND NOT new.removed),
    shortlisted = shortlisted + (new.practical AND new.effective AND NOT new.removed),
    removed = removed + (new.removed != 0)
  WHERE problem = new.problem;
END;
CREATE TRIGGER entry_changed AFTER UPDATE ON entries BEGIN
  UPDATE counts SET
    ideas = ideas - (old.idea AND NOT old.removed) + (new.idea AND NOT new.removed),
    choices = choices - (NOT old.idea AND NOT old.removed) + (NOT new.idea AND NOT new.removed),
    shortlisted = shortlisted - (old.practical AND old.effective AND NOT old.removed)
                  + (new.practical AND new.effective AND NOT new.removed),
    removed = removed - (old.removed != 0) + (new.removed != 0)
  WHERE problem = new.problem;
END;
CREATE VIRTUAL TABLE item_search USING fts5(text, tokenize = 'unicode61 remove_diacritics 0');
)sql";

constexpr std::array<std::string_view, kStoreVersion> kSteps{kFirstSchema};

int versionOf(Database& database) {
  Statement version(database, "PRAGMA user_version");
  version.step();
  return static_cast<int>(version.integer(0));
}

}  // namespace

void migrate(Database& database) {
  int version = versionOf(database);
  if (version > kStoreVersion)
    throw Failure(ErrorCode::PathFileAccessError, database.path().string());
  for (; version < kStoreVersion; ++version) {
    Transaction step(database);
    database.execute(kSteps[static_cast<std::size_t>(version)]);
    database.execute("PRAGMA user_version = " + std::to_string(version + 1));
    step.commit();
  }
}

}  // namespace vanto
