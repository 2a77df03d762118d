// SQLite as the class store uses it: one connection, statements prepared and stepped, errors as
// exceptions (a store that cannot answer is a server error, never half an answer).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vellumo::server {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Statement;

enum class Opening {
  kMakeIfMissing,
  kExisting,  // a file that is not there is an error, never a new empty database
  kReadOnly,  // an existing file, read and never written
};

class Database {
 public:
  // Opens the database file at `path`: write-ahead logging, foreign keys on, a busy writer waited
  // for, and deleted content overwritten (a removed pupil's data is not left in free pages).
  explicit Database(const std::string& path, Opening opening = Opening::kMakeIfMissing);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Run(std::string_view sql);
  Statement Prepare(std::string_view sql);
  std::int64_t LastId() const { return sqlite3_last_insert_rowid(db_); }
  int Changes() const { return sqlite3_changes(db_); }
  // A consistent copy of the whole database into the file `path`, while it is in use.
  void CopyTo(const std::string& path);
  // Why the database cannot be written ("" when a write goes through): a read-only file, folder
  // or disk.
  std::string WhyNotWritable();
  // What is damaged in it ("" when SQLite's integrity check finds it whole).
  std::string Damage();
  // The write-ahead log moved into the database and emptied, so that what was deleted lives on in
  // neither.
  void EmptyLog();
  sqlite3* Handle() { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(Statement&& other) noexcept : db_(other.db_), statement_(other.statement_) {
    other.statement_ = nullptr;
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters from 1.
  Statement& Bind(int at, std::int64_t value);
  Statement& Bind(int at, double value);
  Statement& Bind(int at, std::string_view text);
  Statement& BindNull(int at);
  Statement& Bind(int at, int value) { return Bind(at, static_cast<std::int64_t>(value)); }
  // True while there is a row; false at the end.
  bool Step();
  // Steps to the end.
  void Run();
  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

// A transaction that is rolled back unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace vellumo::server
