#include "server/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "server/sqlite_db.h"

namespace vellumo::server {

std::optional<FolderLock> FolderLock::Take(const std::filesystem::path& folder, Kind kind) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / "vellumo-class.lock";
  // A lock of its own file: SQLite's locks on the store are let go whenever any handle on it is
  // closed, and flock is not.
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0) throw StoreError("cannot make " + path.string());
  if (flock(file, (kind == Kind::kServing ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    close(file);
    return std::nullopt;
  }
  return FolderLock(file);
}

FolderLock::~FolderLock() {
  if (file_ >= 0) close(file_);
}

}  // namespace vellumo::server
