#include "store/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "files/regular_file.h"
#include "text/failure.h"

namespace vanto {

namespace {

constexpr mode_t kStoreMode = 0600;
// A second process (a search beside the menu, say) waits this long for a write to end.
constexpr int kBusyTimeoutMs = 2000;

ErrorCode conditionOf(int code) {
  switch (code & 0xff) {
    case SQLITE_FULL:
      return ErrorCode::DiskFull;
    case SQLITE_IOERR:
      return ErrorCode::DeviceIoError;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
      return ErrorCode::PermissionDenied;
    case SQLITE_CANTOPEN:
      return ErrorCode::FileNotFound;
    default:
      return ErrorCode::PathFileAccessError;
  }
}

// The file is made here, so that its mode is the user's own, and refused when a link or anything
// but a regular file of one name stands at the name.
void prepareFile(const std::filesystem::path& path, bool create) {
  OpenedFile opened = openRegularFile(path, O_RDWR | (create ? O_CREAT : 0), kStoreMode);
  if (!opened.file.isOpen()) {
    throw Failure(errorFromErrno(opened.error), path.string());
  }
}

}  // namespace

Statement::Statement(Database& database, std::string_view sql) : database_(database) {
  int code = sqlite3_prepare_v3(database.handle_, sql.data(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
  if (code != SQLITE_OK) database.fail(code);
}

Statement::Statement(Statement&& other) noexcept
    : database_(other.database_), statement_(other.statement_) {
  other.statement_ = nullptr;
}

Statement::~Statement() {
  sqlite3_finalize(statement_);
}

Statement& Statement::bind(int index, std::int64_t value) {
  if (int code = sqlite3_bind_int64(statement_, index, value); code != SQLITE_OK) {
    database_.fail(code);
  }
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLite keeps a text's bytes as they are given, whatever their encoding, and compares them
  // byte by byte.
  int code = sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
  if (code != SQLITE_OK) database_.fail(code);
  return *this;
}

Statement& Statement::bindNull(int index) {
  if (int code = sqlite3_bind_null(statement_, index); code != SQLITE_OK) database_.fail(code);
  return *this;
}

bool Statement::step() {
  int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  sqlite3_reset(statement_);
  database_.fail(code);
}

void Statement::run() {
  while (step()) {
  }
  reset();
}

void Statement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::int64_t Statement::integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string Statement::text(int column) const {
  const void* bytes = sqlite3_column_blob(statement_, column);
  int size = sqlite3_column_bytes(statement_, column);
  if (bytes == nullptr) return {};
  return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

std::optional<std::string> Statement::optionalText(int column) const {
  if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
  return text(column);
}

Database::Database(const std::filesystem::path& path, bool create) : path_(path) {
  prepareFile(path, create);
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;
  int code = sqlite3_open_v2(path.c_str(), &handle_, flags, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_close(handle_);
    handle_ = nullptr;
    throw Failure(conditionOf(code), path.string());
  }
  sqlite3_extended_result_codes(handle_, 1);
  sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
}

Database::~Database() {
  sqlite3_close_v2(handle_);
}

void Database::execute(std::string_view sql) {
  std::string whole(sql);
  if (int code = sqlite3_exec(handle_, whole.c_str(), nullptr, nullptr, nullptr);
      code != SQLITE_OK) {
    fail(code);
  }
}

std::int64_t Database::lastInsertId() const {
  return sqlite3_last_insert_rowid(handle_);
}

int Database::changes() const {
  return sqlite3_changes(handle_);
}

void Database::fail(int code) const {
  throw Failure(conditionOf(code), path_.string());
}

Transaction::Transaction(Database& database) : database_(database) {
  database_.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (!open_) return;
  // A rollback that fails leaves SQLite to roll back at the next open: nothing half is kept.
  try {
    database_.execute("ROLLBACK");
  } catch (const Failure&) {
  }
}

void Transaction::commit() {
  database_.execute("COMMIT");
  open_ = false;
}

}  // namespace vanto
