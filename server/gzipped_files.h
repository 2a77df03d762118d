// The site's files gzipped, each made the first time it is asked for and kept in memory: the page
// is about a megabyte of text and WebAssembly that shrinks to a third, and a class opens it at
// once, so it is compressed once rather than for every phone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace vellumo::server {

// `bytes` as a gzip stream (RFC 1952).
std::string Gzipped(std::string_view bytes);

class GzippedFiles {
 public:
  // The file's bytes gzipped; nullptr when it cannot be read or does not shrink. A file changed
  // since it was compressed (the site installed again under a running server) is compressed anew.
  std::shared_ptr<const std::string> Of(const std::filesystem::path& file);

 private:
  struct Kept {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    std::shared_ptr<const std::string> gzipped;
  };

  std::mutex mutex_;
  std::map<std::filesystem::path, Kept> kept_;
};

}  // namespace vellumo::server
