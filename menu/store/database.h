// One SQLite database file, opened without following a link, and the statements run on it; every
// failure is a Failure that names the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vanto {

class Database;

// A prepared statement: bound, stepped row by row, reset for the next use.
class Statement {
 public:
  Statement(Database& database, std::string_view sql);
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Parameters are numbered from 1; texts are bound as the bytes they are.
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view text);
  Statement& bindNull(int index);
  // True while a row is in hand.
  bool step();
  // Steps to the end, for a statement that gives no rows.
  void run();
  // Ready to be bound and stepped again.
  void reset();

  std::int64_t integer(int column) const;
  std::string text(int column) const;
  std::optional<std::string> optionalText(int column) const;

 private:
  Database& database_;
  sqlite3_stmt* statement_ = nullptr;
};

class Database {
 public:
  // Opens the file, creating it (mode 0600) when create is set; never through a symbolic link.
  Database(const std::filesystem::path& path, bool create);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // Runs statements that give no rows.
  void execute(std::string_view sql);
  std::int64_t lastInsertId() const;
  // The rows the last statement changed.
  int changes() const;
  const std::filesystem::path& path() const { return path_; }

  // The failure of the last call, naming the file; code is the result SQLite gave.
  [[noreturn]] void fail(int code) const;

 private:
  friend class Statement;
  std::filesystem::path path_;
  sqlite3* handle_ = nullptr;
};

// All of the changes made while it lives or none: committed by commit(), rolled back otherwise.
class Transaction {
 public:
  explicit Transaction(Database& database);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();
  void commit();

 private:
  Database& database_;
  bool open_ = true;
};

}  // namespace vanto
