// Saving and caching on the machine Vellumo runs on.
#pragma once

#include <filesystem>

#include "platform/file_saving.h"

namespace vellumo {

class HostFileSaving : public FileSaving {
 public:
  SaveOutcome SaveReplacing(std::string_view path, std::string_view bytes) override;
};

// The cache kept in `folder` (made when first written): the user's cache folder for the program.
class HostCacheFolder : public CacheFolder {
 public:
  explicit HostCacheFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::optional<std::string> ReadCached(std::string_view name) override;
  void WriteCached(std::string_view name, std::string_view bytes) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace vellumo
