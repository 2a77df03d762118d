// A lock on the server's data folder: shared while a server serves it, whole while a restore
// replaces its store, so that neither starts while the other runs. The system lets it go when
// the process ends, however it ends.
#pragma once

#include <filesystem>
#include <optional>

namespace vellumo::server {

class FolderLock {
 public:
  enum class Kind { kServing, kReplacing };
  // The lock on `folder`, made there if missing; nullopt when a holder of the other kind (or,
  // for replacing, any holder) has it.
  static std::optional<FolderLock> Take(const std::filesystem::path& folder, Kind kind);
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept : file_(other.file_) { other.file_ = -1; }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock& operator=(FolderLock&&) = delete;

 private:
  explicit FolderLock(int file) : file_(file) {}
  int file_;
};

}  // namespace vellumo::server
