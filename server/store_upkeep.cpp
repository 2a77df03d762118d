/*
 * Checks, copies and puts back the SQLite store in a data folder. Checking and backing up open the
 * live file in place; restoring holds the folder's lock, builds the new store under a second name
 * and renames it over the old one. One check of a copy serves both directions, and its row counts
 * are what a backup reports and what a restore compares with the store it put back. Failures
 * travel as StoreError, except in StoreProblem, which turns them into text for its caller.
 */
#include "server/store_upkeep.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "server/folder_lock.h"
#include "server/sqlite_db.h"

namespace vellumo::server {
namespace {

namespace fs = std::filesystem;

using RowCounts = std::vector<std::pair<std::string, std::int64_t>>;

// The listing follows sqlite_master's rowid, so the order is fixed and two results can be compared
// with ==; a table with another name, place or count makes them differ.
RowCounts RowCountsOf(Database& db) {
  std::vector<std::string> tables;
  Statement listed = db.Prepare(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
      "ORDER BY rowid");
  while (listed.Step()) tables.push_back(listed.Text(0));
  RowCounts counts;
  for (const std::string& table : tables) {
    Statement count = db.Prepare("SELECT COUNT(*) FROM \"" + table + "\"");
    // COUNT(*) gives one row even for an empty table, so there is a row to read without testing
    // the step.
    count.Step();
    counts.emplace_back(table, count.Int(0));
  }
  return counts;
}

// -1 tells a missing table from an empty one (0), which CheckedCopy relies on.
std::int64_t CountOf(const RowCounts& counts, std::string_view table) {
  for (const auto& [name, count] : counts) {
    if (name == table) return count;
  }
  return -1;
}

std::string Said(const RowCounts& counts) {
  return std::to_string(CountOf(counts, "teachers")) + " teachers, " +
         std::to_string(CountOf(counts, "classes")) + " classes, " +
         std::to_string(CountOf(counts, "pupils")) + " pupils, " +
         std::to_string(CountOf(counts, "results")) + " results";
}

// What a copy holds, once SQLite finds it whole and it is a class store.
RowCounts CheckedCopy(const std::string& file) {
  // With an error code the test answers false instead of throwing, so an unreachable path also
  // ends as a StoreError.
  std::error_code error;
  if (!fs::is_regular_file(file, error)) throw StoreError(file + " is not a file");
  Database copy(file, Opening::kReadOnly);
  if (const std::string damage = copy.Damage(); !damage.empty()) {
    throw StoreError(file + " is damaged: " + damage);
  }
  RowCounts counts = RowCountsOf(copy);
  // Empty tables pass: a store without teachers or results yet is still a store.
  if (CountOf(counts, "teachers") < 0 || CountOf(counts, "results") < 0) {
    throw StoreError(file + " is not a class store");
  }
  return counts;
}

void RemoveIfThere(const fs::path& path) {
  std::error_code error;
  // A path that is not there sets no error, so only a real failure to remove throws.
  fs::remove(path, error);
  if (error) throw StoreError("cannot remove " + path.string() + ": " + error.message());
}

// A store's companions: SQLite's write-ahead log, its index, a rollback journal.
void RemoveCompanions(const fs::path& store) {
  for (const char* end : {"-wal", "-shm", "-journal"}) RemoveIfThere(store.string() + end);
}

// The folder's entries (a rename in it) kept on disk.
void SyncFolder(const fs::path& folder) {
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

}  // namespace

std::string StoreProblem(const fs::path& dataFolder) {
  const fs::path store = dataFolder / kStoreFileName;
  std::error_code error;
  if (!fs::exists(store, error)) return "";
  const std::string restore = ": restore the last backup with vellumo-class --data " +
                              dataFolder.string() + " --restore FILE";
  try {
    Database db(store.string(), Opening::kExisting);
    // Asked before the damage check because the remedy differs: permissions or disk space, not a
    // restore.
    if (const std::string why = db.WhyNotWritable(); !why.empty()) {
      return "the store " + store.string() + " cannot be written (" + why +
             "): the server keeps every sign-in and result there; make it and its folder "
             "writable by the server's user, or free the disk";
    }
    if (const std::string damage = db.Damage(); !damage.empty()) {
      return "the store " + store.string() + " is damaged (" + damage + ")" + restore;
    }
  } catch (const StoreError& failure) {
    return "the store " + store.string() + " cannot be read (" + failure.what() + ")" + restore;
  }
  return "";
}

void CheckStoreIsThere(const fs::path& dataFolder) {
  std::error_code error;
  if (!fs::is_regular_file(dataFolder / kStoreFileName, error)) {
    throw StoreError("there is no store in " + dataFolder.string() + " (no " + kStoreFileName +
                     "): is --data the server's data folder?");
  }
}

std::string BackUpStore(const fs::path& dataFolder, const std::string& file) {
  CheckStoreIsThere(dataFolder);
  // The connection is a temporary, gone at the end of this statement, before the copy is opened
  // for checking.
  Database((dataFolder / kStoreFileName).string(), Opening::kExisting).CopyTo(file);
  return "The store is copied to " + file + ": " + Said(CheckedCopy(file));
}

std::string RestoreStore(const fs::path& dataFolder, const std::string& file) {
  // Held in a local until the function returns, so it also covers the checks after the rename.
  const std::optional<FolderLock> lock = FolderLock::Take(dataFolder, FolderLock::Kind::kReplacing);
  if (!lock) {
    throw StoreError("a server is running on " + dataFolder.string() +
                     ": stop it first (systemctl stop vellumo-class), then restore");
  }
  // Read before anything in the folder is touched: a bad copy throws here with the store
  // unchanged.
  const RowCounts wanted = CheckedCopy(file);
  // Copied beside the store first, so that a restore cut short leaves the store as it was.
  const fs::path store = dataFolder / kStoreFileName;
  // In the same folder, so the rename stays within one file system. What an interrupted restore
  // left under this name is cleared first.
  const fs::path coming = store.string() + ".restoring";
  RemoveIfThere(coming);
  RemoveCompanions(coming);
  Database(file, Opening::kReadOnly).CopyTo(coming.string());
  // The log of the store replaced goes with it: SQLite would apply it to the copy put in its
  // place, with whatever came after the backup.
  RemoveCompanions(store);
  fs::rename(coming, store);
  SyncFolder(dataFolder);
  Database restored(store.string(), Opening::kExisting);
  if (const std::string damage = restored.Damage(); !damage.empty()) {
    throw StoreError("the store put back is damaged: " + damage);
  }
  // Compares table names, their order and row counts, not the rows' contents.
  if (RowCountsOf(restored) != wanted) {
    throw StoreError("the store put back does not hold what " + file + " holds");
  }
  return "The store in " + dataFolder.string() + " is restored from " + file + ": " + Said(wanted);
}

}  // namespace vellumo::server
