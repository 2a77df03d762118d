#include "server/gzipped_files.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vellumo::server {

std::string Gzipped(std::string_view bytes) {
  z_stream stream{};
  // 15 bits of window, plus 16 for gzip's header and trailer rather than zlib's.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw std::runtime_error("zlib could not start");
  }
  std::string gzipped(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(gzipped.data());
  stream.avail_out = static_cast<uInt>(gzipped.size());
  const int result = deflate(&stream, Z_FINISH);
  gzipped.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("zlib could not compress");
  return gzipped;
}

std::shared_ptr<const std::string> GzippedFiles::Of(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return nullptr;
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, error);
  if (error) return nullptr;
  // Held while a file is compressed: the phones that ask for it meanwhile wait for that one
  // compression instead of each making their own, and it happens once per file.
  const std::lock_guard lock(mutex_);
  const auto found = kept_.find(file);
  if (found != kept_.end() && found->second.size == size && found->second.written == written) {
    return found->second.gzipped;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() != size) return nullptr;
  std::string gzipped = Gzipped(bytes);
  Kept& kept = kept_[file];
  kept = {
      size, written,
      gzipped.size() < size ? std::make_shared<const std::string>(std::move(gzipped)) : nullptr};
  return kept.gzipped;
}

}  // namespace vellumo::server
