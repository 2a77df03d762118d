/*
 * Wraps a SQLite connection, its prepared statements and its transactions in types that release
 * them on destruction and turn SQLite's errors into StoreError. Database opens and sets up the
 * connection; Prepare hands out a Statement, which is bound, stepped and then read column by
 * column. Transaction begins on construction and rolls back unless Commit succeeded. Statements
 * must be gone before their Database, as sqlite3_close refuses a connection that still has some.
 */
#include "server/sqlite_db.h"

namespace vellumo::server {
namespace {

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw StoreError(std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "no memory"));
}

int OpenFlags(Opening opening) {
  switch (opening) {
    case Opening::kMakeIfMissing:
      return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    case Opening::kExisting:
      return SQLITE_OPEN_READWRITE;
    case Opening::kReadOnly:
      return SQLITE_OPEN_READONLY;
  }
  return SQLITE_OPEN_READONLY;
}

}  // namespace

Database::Database(const std::string& path, Opening opening) {
  // FULLMUTEX has SQLite lock around each call, so threads may share the connection.
  if (sqlite3_open_v2(path.c_str(), &db_, OpenFlags(opening) | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails. The message is copied out first,
    // because closing the handle frees it.
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "no memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("cannot open " + path + ": " + message);
  }
  // A lock held by another connection is waited for up to 10 seconds before the call fails as
  // busy.
  sqlite3_busy_timeout(db_, 10000);
  // A constructor that throws never has its destructor run, so the connection must be closed here.
  try {
    // Changing the journal mode writes to the file, so a read-only opening leaves it as it is.
    if (opening != Opening::kReadOnly) {
      Run("PRAGMA journal_mode=WAL");
      Run("PRAGMA synchronous=NORMAL");
    }
    // SQLite keeps this setting per connection, so it has to be set at each opening.
    Run("PRAGMA foreign_keys=ON");
    Run("PRAGMA secure_delete=ON");
  } catch (const StoreError&) {
    // A file that is no database is refused here, by its first read.
    sqlite3_close(db_);
    throw;
  }
}

Database::~Database() {
  sqlite3_close(db_);
}

void Database::Run(std::string_view sql) {
  char* error = nullptr;
  // sqlite3_exec wants text ending in a zero byte, which a string_view does not promise, hence the
  // copy.
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : "unknown";
    sqlite3_free(error);
    throw StoreError(std::string(sql.substr(0, 40)) + ": " + message);
  }
}

Statement Database::Prepare(std::string_view sql) {
  return Statement(db_, sql);
}

void Database::CopyTo(const std::string& path) {
  sqlite3* copy = nullptr;
  if (sqlite3_open(path.c_str(), &copy) != SQLITE_OK) {
    sqlite3_close(copy);
    throw StoreError("cannot make " + path);
  }
  sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
  if (backup == nullptr) {
    const std::string message = sqlite3_errmsg(copy);
    sqlite3_close(copy);
    throw StoreError("cannot copy the store: " + message);
  }
  // All pages in one step: the copy is of one moment, however the store is written meanwhile.
  const int stepped = sqlite3_backup_step(backup, -1);
  // The backup must be finished before its target is closed, or the close is refused as busy. Both
  // results are kept and judged only after everything is released.
  sqlite3_backup_finish(backup);
  const int closed = sqlite3_close(copy);
  if (stepped != SQLITE_DONE || closed != SQLITE_OK) throw StoreError("the copy failed");
}

// Tells why a write would fail, or "" when one went through. It tries a real write because the
// read-only flag alone does not show, for example, a full disk.
std::string Database::WhyNotWritable() {
  if (sqlite3_db_readonly(db_, "main") == 1) return "it is read-only";
  try {
    std::int64_t version = 0;
    {
      // In a block of its own, so the reading statement is finalised before the write begins.
      Statement read = Prepare("PRAGMA user_version");
      if (read.Step()) version = read.Int(0);
    }
    // The same number written back: a real write, which changes nothing.
    const std::string write = "PRAGMA user_version=" + std::to_string(version);
    if (sqlite3_exec(db_, write.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      return sqlite3_errmsg(db_);
    }
  } catch (const StoreError& error) {
    return error.what();
  }
  return "";
}

std::string Database::Damage() {
  try {
    // The 1 stops the check at the first problem found, enough to tell that the file is damaged.
    Statement check = Prepare("PRAGMA integrity_check(1)");
    if (!check.Step()) return "its check gave no answer";
    std::string said = check.Text(0);
    if (said == "ok") return "";
    // Said over lines ("*** in database main ***", then the page): one line for the log.
    for (std::size_t at = said.find('\n'); at != std::string::npos; at = said.find('\n', at)) {
      said.replace(at, 1, "; ");
    }
    return said;
  } catch (const StoreError& error) {
    return error.what();
  }
}

void Database::EmptyLog() {
  // Has SQLite move the write-ahead log's pages into the database file and cut the log to zero
  // length.
  Run("PRAGMA wal_checkpoint(TRUNCATE)");
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  // The size is passed, so `sql` needs no closing zero. Only its first statement is compiled, as
  // the place where the rest begins is not asked for.
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
      SQLITE_OK) {
    Fail(db, sql);
  }
}

Statement::~Statement() {
  sqlite3_finalize(statement_);
}

// Parameters are numbered from 1, while the columns read after Step are numbered from 0. Returning
// the statement lets binds be chained.
Statement& Statement::Bind(int at, std::int64_t value) {
  if (sqlite3_bind_int64(statement_, at, value) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

Statement& Statement::Bind(int at, double value) {
  if (sqlite3_bind_double(statement_, at, value) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

Statement& Statement::Bind(int at, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go before the
  // statement is stepped.
  if (sqlite3_bind_text(statement_, at, text.data(), static_cast<int>(text.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK) {
    Fail(db_, "bind");
  }
  return *this;
}

Statement& Statement::BindNull(int at) {
  if (sqlite3_bind_null(statement_, at) != SQLITE_OK) Fail(db_, "bind");
  return *this;
}

// True when a row is ready to be read, false when the statement is done; anything else throws, and
// Fail never returns.
bool Statement::Step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  Fail(db_, "step");
}

void Statement::Run() {
  while (Step()) {
  }
}

std::int64_t Statement::Int(int column) const {
  return sqlite3_column_int64(statement_, column);
}

double Statement::Real(int column) const {
  return sqlite3_column_double(statement_, column);
}

std::string Statement::Text(int column) const {
  // The text is fetched before its size, since fetching may convert the value and change its
  // length. Using the size keeps zero bytes inside the text, and NULL reads as "".
  const auto* text = sqlite3_column_text(statement_, column);
  return text == nullptr
             ? std::string()
             : std::string(reinterpret_cast<const char*>(text),
                           static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Transaction::Transaction(Database& db) : db_(db) {
  // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
  // not midway, after reads have been made.
  db_.Run("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (!done_) {
    try {
      // SQLite may have rolled back by itself after an error, and this then fails; the error is
      // swallowed because a destructor must not throw.
      db_.Run("ROLLBACK");
    } catch (const StoreError&) {
    }
  }
}

void Transaction::Commit() {
  db_.Run("COMMIT");
  // Set only once COMMIT has succeeded, so a commit that throws is still rolled back by the
  // destructor.
  done_ = true;
}

}  // namespace vellumo::server
