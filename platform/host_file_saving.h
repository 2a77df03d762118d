// Saving and caching on the machine Vellumo runs on.
#pragma once

#include <filesystem>

#include "platform/file_saving.h"

namespace vellumo {

class HostFileSaving : public FileSaving {
 public:
  SaveOutcome SaveReplacing(std::string_view path, std::string_view bytes) override;
};

// Files kept by name in `folder` (made when first written); an empty folder keeps nothing.
class HostKeptFiles {
 public:
  enum class Durability { kCache, kKept };
  HostKeptFiles(std::filesystem::path folder, Durability durability)
      : folder_(std::move(folder)), durability_(durability) {}
  std::optional<std::string> Read(std::string_view name) const;
  // Written whole under another name and renamed: a reader never sees half a file. Kept files
  // wait for the disk; a cache need not, so the window does not either.
  bool Write(std::string_view name, std::string_view bytes) const;
  void Remove(std::string_view name) const;

 private:
  std::filesystem::path folder_;
  Durability durability_;
};

// The user's cache folder for the program.
class HostCacheFolder : public CacheFolder {
 public:
  explicit HostCacheFolder(std::filesystem::path folder)
      : files_(std::move(folder), HostKeptFiles::Durability::kCache) {}
  std::optional<std::string> ReadCached(std::string_view name) override {
    return files_.Read(name);
  }
  void WriteCached(std::string_view name, std::string_view bytes) override {
    files_.Write(name, bytes);
  }

 private:
  HostKeptFiles files_;
};

// The user's data folder for the program.
class HostLearnerData : public LearnerData {
 public:
  explicit HostLearnerData(std::filesystem::path folder)
      : files_(std::move(folder), HostKeptFiles::Durability::kKept) {}
  std::optional<std::string> ReadKept(std::string_view name) override { return files_.Read(name); }
  bool Keep(std::string_view name, std::string_view bytes) override {
    return files_.Write(name, bytes);
  }
  void Forget(std::string_view name) override { files_.Remove(name); }

 private:
  HostKeptFiles files_;
};

}  // namespace vellumo
