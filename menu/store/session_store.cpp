#include "store/session_store.h"

#include <algorithm>

#include "store/run_turns.h"
#include "store/schema.h"

namespace vanto {

namespace {

constexpr std::string_view kCurrentProblem = "current problem";

// Words as one FTS5 query that holds them all, each the start of a word found ("bark" finds
// "barking"): each quoted, so that no word reads as syntax, and only then made a prefix.
std::string matchAll(std::string_view words) {
  std::string query;
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string_view::npos) end = words.size();
    if (end > start) {
      if (!query.empty()) query += ' ';
      query += '"';
      for (char c : words.substr(start, end - start)) {
        if (c == '"') query += '"';
        query += c;
      }
      query += "\"*";
    }
    start = end + 1;
  }
  return query;
}

constexpr std::string_view kItemColumns =
    "items.id, items.problem, coalesce(items.run, 0), items.kind, items.time, "
    "coalesce(items.edited, items.text), items.edited IS NOT NULL, items.text, "
    "coalesce(entries.practical, 0), coalesce(entries.effective, 0), "
    "coalesce(entries.removed, 0), items.place ";

StoredItem itemOf(const Statement& row) {
  StoredItem item;
  item.id = row.integer(0);
  item.problem = static_cast<int>(row.integer(1));
  item.run = row.integer(2);
  item.kind = itemKindNamed(row.text(3)).value_or(ItemKind::Idea);
  item.time = row.text(4);
  item.text = row.text(5);
  if (row.integer(6) != 0) item.original = row.text(7);
  item.flags = {row.integer(8) != 0, row.integer(9) != 0};
  item.removed = row.integer(10) != 0;
  item.place = static_cast<std::size_t>(row.integer(11));
  return item;
}

bool isRecord(ItemKind kind) {
  return kind == ItemKind::Suggestion || kind == ItemKind::Choice || kind == ItemKind::Idea;
}

// One run's items as they happened: its logged texts in their order, then its records turn by
// turn, then its ideas.
void putInTurns(std::vector<StoredItem>::iterator first, std::vector<StoredItem>::iterator last) {
  auto records =
      std::stable_partition(first, last, [](const StoredItem& i) { return !isRecord(i.kind); });
  std::size_t suggestions = 0;
  std::size_t choices = 0;
  for (auto it = records; it != last; ++it) {
    if (it->kind == ItemKind::Suggestion) suggestions = std::max(suggestions, it->place + 1);
    if (it->kind == ItemKind::Choice) choices = std::max(choices, it->place + 1);
  }
  std::vector<std::size_t> suggestionRank(suggestions);
  std::vector<std::size_t> choiceRank(choices);
  std::size_t rank = 0;
  for (const RunTurn& turn : runTurns(suggestions, choices)) {
    if (turn.suggestion) suggestionRank[*turn.suggestion] = rank++;
    if (turn.choice) choiceRank[*turn.choice] = rank++;
  }
  auto rankOf = [&](const StoredItem& item) {
    if (item.kind == ItemKind::Suggestion) return suggestionRank[item.place];
    if (item.kind == ItemKind::Choice) return choiceRank[item.place];
    return rank + item.place;
  };
  std::stable_sort(records, last,
                   [&](const StoredItem& a, const StoredItem& b) { return rankOf(a) < rankOf(b); });
}

}  // namespace

SessionStore::SessionStore(const std::filesystem::path& path, bool create)
    : database_(path, create) {
  // WAL with NORMAL syncing: a commit survives any crash of the program, and a power loss may
  // lose the last few, for a mark that costs no sync of its own.
  database_.execute("PRAGMA journal_mode = WAL");
  database_.execute("PRAGMA synchronous = NORMAL");
  database_.execute("PRAGMA foreign_keys = ON");
  migrate(database_);
}

std::optional<std::int64_t> SessionStore::stateValue(std::string_view name) {
  Statement query(database_, "SELECT value FROM state WHERE name = ?");
  query.bind(1, name);
  if (!query.step()) return std::nullopt;
  return query.integer(0);
}

void SessionStore::setState(std::string_view name, std::int64_t value) {
  Statement change(database_, "INSERT OR REPLACE INTO state(name, value) VALUES (?, ?)");
  change.bind(1, name).bind(2, value).run();
}

int SessionStore::currentProblem() {
  return static_cast<int>(stateValue(kCurrentProblem).value_or(0));
}

int SessionStore::makeProblem(std::string_view now) {
  Transaction transaction(database_);
  int number = addProblem(now);
  transaction.commit();
  return number;
}

int SessionStore::addProblem(std::string_view now) {
  Statement make(database_, "INSERT INTO problems(made, used) VALUES (?, ?)");
  make.bind(1, now).bind(2, now).run();
  int number = static_cast<int>(database_.lastInsertId());
  setState(kCurrentProblem, number);
  return number;
}

void SessionStore::makeCurrent(int problem, std::string_view now) {
  Transaction transaction(database_);
  setState(kCurrentProblem, problem);
  Statement used(database_, "UPDATE problems SET used = ? WHERE number = ?");
  used.bind(1, now).bind(2, problem).run();
  transaction.commit();
}

bool SessionStore::hasProblem(int problem) {
  Statement query(database_, "SELECT 1 FROM problems WHERE number = ?");
  query.bind(1, problem);
  return query.step();
}

std::int64_t SessionStore::problemCount() {
  Statement query(database_, "SELECT count(*) FROM problems");
  query.step();
  return query.integer(0);
}

std::vector<ProblemSummary> SessionStore::problems() {
  Statement query(database_,
                  "SELECT number, used, ideas, choices, shortlisted, removed, "
                  "(SELECT text FROM items WHERE problem = number AND kind = 'definition' "
                  " ORDER BY id DESC LIMIT 1), "
                  "(SELECT text FROM items WHERE problem = number AND kind = 'statement' "
                  " ORDER BY id LIMIT 1) "
                  "FROM problems JOIN counts ON counts.problem = number ORDER BY number");
  std::vector<ProblemSummary> problems;
  while (query.step()) {
    ProblemSummary summary;
    summary.number = static_cast<int>(query.integer(0));
    summary.used = query.text(1);
    summary.counts = {query.integer(2), query.integer(3), query.integer(4), query.integer(5)};
    summary.label = query.optionalText(6).value_or(query.optionalText(7).value_or(std::string{}));
    problems.push_back(std::move(summary));
  }
  return problems;
}

ProblemCounts SessionStore::counts(int problem) {
  Statement query(database_,
                  "SELECT ideas, choices, shortlisted, removed FROM counts WHERE problem = ?");
  query.bind(1, problem);
  if (!query.step()) return {};
  return {query.integer(0), query.integer(1), query.integer(2), query.integer(3)};
}

std::vector<StoredDefinition> SessionStore::definitions(int problem) {
  Statement query(database_,
                  "SELECT time, text FROM items WHERE problem = ? AND kind = 'definition' "
                  "ORDER BY id");
  query.bind(1, problem);
  std::vector<StoredDefinition> definitions;
  while (query.step()) definitions.push_back({query.text(0), query.text(1)});
  return definitions;
}

void SessionStore::keepDefinition(int problem, std::string_view text, std::string_view time) {
  Transaction transaction(database_);
  addItem(problem, 0, ItemKind::Definition, 0, time, text);
  transaction.commit();
}

RunId SessionStore::addRun(int problem, std::string_view program, std::string_view started,
                           std::string_view name) {
  Statement add(database_, "INSERT INTO runs(problem, program, started, name) VALUES (?, ?, ?, ?)");
  add.bind(1, problem).bind(2, program).bind(3, started).bind(4, name).run();
  return database_.lastInsertId();
}

void SessionStore::addItem(int problem, RunId run, ItemKind kind, std::int64_t place,
                           std::string_view time, std::string_view text) {
  Statement add(
      database_,
      "INSERT INTO items(problem, run, kind, place, time, text) VALUES (?, ?, ?, ?, ?, ?)");
  add.bind(1, problem);
  if (run == 0) {
    add.bindNull(2);
  } else {
    add.bind(2, run);
  }
  add.bind(3, nameOf(kind)).bind(4, place).bind(5, time).bind(6, text).run();
  ItemId item = database_.lastInsertId();
  if (!text.empty()) {
    Statement index(database_, "INSERT INTO item_search(rowid, text) VALUES (?, ?)");
    index.bind(1, item).bind(2, text).run();
  }
  if (kind != ItemKind::Idea && kind != ItemKind::Choice) return;
  // A choice of the word panel starts with the blanks that set its words apart; the review
  // lists and marks the words alone.
  std::string_view listed = text.substr(std::min(text.find_first_not_of(' '), text.size()));
  if (listed.empty()) return;
  ItemId entry = entryFor(problem, kind, item, listed);
  Statement link(database_, "UPDATE items SET entry = ? WHERE id = ?");
  link.bind(1, entry).bind(2, item).run();
}

ItemId SessionStore::entryFor(int problem, ItemKind kind, ItemId item, std::string_view text) {
  bool idea = kind == ItemKind::Idea;
  Statement find(database_, "SELECT id, idea FROM entries WHERE problem = ? AND text = ?");
  find.bind(1, problem).bind(2, text);
  if (find.step()) {
    ItemId entry = find.integer(0);
    // A text first given as a choice and then as an idea is listed among the ideas, where the
    // idea came.
    if (idea && find.integer(1) == 0) {
      Statement promote(database_, "UPDATE entries SET idea = 1, place = ? WHERE id = ?");
      promote.bind(1, item).bind(2, entry).run();
    }
    return entry;
  }
  Statement add(database_,
                "INSERT INTO entries(problem, text, idea, place, practical, effective) "
                "SELECT ?1, ?2, ?3, ?4, coalesce(max(practical), 0), coalesce(max(effective), 0) "
                "FROM loose_marks WHERE problem = ?1 AND text = ?2");
  add.bind(1, problem).bind(2, text).bind(3, idea ? 1 : 0).bind(4, item).run();
  return database_.lastInsertId();
}

void SessionStore::addLooseMark(int problem, std::string_view text, MarkFlags flags) {
  Statement add(database_,
                "INSERT OR REPLACE INTO loose_marks(problem, text, practical, effective) "
                "VALUES (?, ?, ?, ?)");
  add.bind(1, problem).bind(2, text).bind(3, flags.practical ? 1 : 0);
  add.bind(4, flags.effective ? 1 : 0).run();
}

bool SessionStore::wasTaken(std::string_view fileIdentity) {
  Statement query(database_, "SELECT 1 FROM taken_files WHERE identity = ?");
  query.bind(1, fileIdentity);
  return query.step();
}

void SessionStore::recordTaken(std::string_view fileIdentity, RunId run) {
  Statement add(database_, "INSERT OR IGNORE INTO taken_files(identity, run) VALUES (?, ?)");
  add.bind(1, fileIdentity);
  if (run == 0) {
    add.bindNull(2);
  } else {
    add.bind(2, run);
  }
  add.run();
}

SessionStore::ReviewOrder SessionStore::reviewOrder(int problem, bool withRemoved) {
  Statement query(database_,
                  "SELECT id, removed, idea FROM entries WHERE problem = ? "
                  "ORDER BY idea DESC, place");
  query.bind(1, problem);
  ReviewOrder order;
  while (query.step()) {
    if (!withRemoved && query.integer(1) != 0) continue;
    order.entries.push_back(query.integer(0));
    if (query.integer(2) != 0) ++order.ideas;
  }
  return order;
}

ReviewEntry SessionStore::entry(ItemId id) {
  Statement query(database_,
                  "SELECT text, idea, practical, effective, removed FROM entries WHERE id = ?");
  query.bind(1, id);
  if (!query.step()) return {};
  return {id, query.text(0), query.integer(1) != 0,
          MarkFlags{query.integer(2) != 0, query.integer(3) != 0}, query.integer(4) != 0};
}

MarkFlags SessionStore::toggle(ItemId id, Mark mark) {
  Statement change(database_, mark == Mark::Practical
                                  ? "UPDATE entries SET practical = NOT practical WHERE id = ?"
                                  : "UPDATE entries SET effective = NOT effective WHERE id = ?");
  change.bind(1, id).run();
  return entry(id).flags;
}

void SessionStore::setRemoved(ItemId id, bool removed) {
  Statement change(database_, "UPDATE entries SET removed = ? WHERE id = ?");
  change.bind(1, removed ? 1 : 0).bind(2, id).run();
}

bool SessionStore::edit(ItemId id, std::string_view text) {
  Transaction transaction(database_);
  Statement taken(
      database_,
      "SELECT 1 FROM entries WHERE problem = (SELECT problem FROM entries WHERE id = ?1) "
      "AND text = ?2 AND id != ?1");
  taken.bind(1, id).bind(2, text);
  if (taken.step()) return false;
  Statement change(database_, "UPDATE entries SET text = ? WHERE id = ?");
  change.bind(1, text).bind(2, id).run();
  // The items keep what was typed; the edit stands beside it.
  Statement edited(database_,
                   "UPDATE items SET edited = CASE WHEN text = ?1 THEN NULL ELSE ?1 END "
                   "WHERE entry = ?2 RETURNING id");
  edited.bind(1, text).bind(2, id);
  std::vector<ItemId> changed;
  while (edited.step()) changed.push_back(edited.integer(0));
  edited.reset();
  Statement unindex(database_, "DELETE FROM item_search WHERE rowid = ?");
  Statement index(database_, "INSERT INTO item_search(rowid, text) VALUES (?, ?)");
  for (ItemId item : changed) {
    unindex.bind(1, item).run();
    index.bind(1, item).bind(2, text).run();
  }
  transaction.commit();
  return true;
}

std::vector<std::string> SessionStore::shortlist(int problem) {
  Statement query(database_,
                  "SELECT text FROM entries WHERE problem = ? AND practical AND effective AND "
                  "NOT removed ORDER BY idea DESC, place");
  query.bind(1, problem);
  std::vector<std::string> texts;
  while (query.step()) texts.push_back(query.text(0));
  return texts;
}

MarkFlags SessionStore::flagsOf(int problem, std::string_view text) {
  Statement query(database_,
                  "SELECT practical, effective FROM entries WHERE problem = ? AND text = ?");
  query.bind(1, problem).bind(2, text);
  if (!query.step()) return {};
  return {query.integer(0) != 0, query.integer(1) != 0};
}

std::vector<StoredRun> SessionStore::runs(int problem) {
  std::vector<StoredRun> runs;
  Statement query(database_,
                  "SELECT id, program, started, name FROM runs WHERE problem = ? ORDER BY id");
  query.bind(1, problem);
  while (query.step()) {
    StoredRun run;
    run.id = query.integer(0);
    run.program = query.text(1);
    run.started = query.text(2);
    run.name = query.text(3);
    runs.push_back(std::move(run));
  }
  Statement records(database_,
                    "SELECT kind, coalesce(edited, items.text), coalesce(entries.removed, 0) "
                    "FROM items LEFT JOIN entries ON entries.id = items.entry "
                    "WHERE run = ? ORDER BY kind, items.place");
  for (StoredRun& run : runs) {
    records.bind(1, run.id);
    while (records.step()) {
      std::optional<ItemKind> kind = itemKindNamed(records.text(0));
      std::string text = records.text(1);
      bool removed = records.integer(2) != 0;
      if (kind == ItemKind::Choice) {
        run.choices.push_back(std::move(text));
        run.choiceRemoved.push_back(removed);
      }
      if (removed) continue;
      if (kind == ItemKind::Suggestion) run.suggestions.push_back(std::move(text));
      if (kind == ItemKind::Idea) run.ideas.push_back(std::move(text));
      if (kind == ItemKind::Statement) run.statements.push_back(std::move(text));
      if (kind == ItemKind::Kept) run.kept.push_back(std::move(text));
    }
    records.reset();
  }
  return runs;
}

std::vector<StoredItem> SessionStore::search(std::string_view words, std::size_t limit) {
  std::vector<StoredItem> hits;
  std::string query = matchAll(words);
  if (query.empty()) return hits;
  Statement find(database_, "SELECT " + std::string(kItemColumns) +
                                "FROM item_search JOIN items ON items.id = item_search.rowid "
                                "LEFT JOIN entries ON entries.id = items.entry "
                                "WHERE item_search MATCH ? AND NOT coalesce(entries.removed, 0) "
                                "ORDER BY items.time DESC, items.id DESC LIMIT ?");
  find.bind(1, std::string_view(query)).bind(2, static_cast<std::int64_t>(limit));
  while (find.step()) hits.push_back(itemOf(find));
  return hits;
}

std::vector<StoredItem> SessionStore::items(int problem, bool withRemoved) {
  Statement query(database_, "SELECT " + std::string(kItemColumns) +
                                 "FROM items LEFT JOIN entries ON entries.id = items.entry "
                                 "WHERE (?1 = 0 OR items.problem = ?1) AND "
                                 "(?2 OR NOT coalesce(entries.removed, 0)) "
                                 "ORDER BY items.problem, items.time, items.run, items.id");
  query.bind(1, problem).bind(2, withRemoved ? 1 : 0);
  std::vector<StoredItem> items;
  while (query.step()) items.push_back(itemOf(query));
  for (auto first = items.begin(); first != items.end();) {
    auto last = std::find_if(first, items.end(), [&](const StoredItem& item) {
      return item.problem != first->problem || item.run != first->run;
    });
    if (first->run != 0) putInTurns(first, last);
    first = last;
  }
  return items;
}

}  // namespace vanto
