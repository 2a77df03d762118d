/*
 * Names pass through as raw bytes in both directions, without conversion. The durable write
 * creates the file, writes it in full, syncs it and closes it; a failure in any step after
 * creation removes the file again and reports the error.
 */
#include "platform/host_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vellumo {
namespace fs = std::filesystem;

fs::path HostPathFromBytes(std::string_view bytes) {
  return fs::path(std::string(bytes));
}

std::string BytesFromHostPath(const fs::path& path) {
  return path.string();
}

fs::path RootOfPathText(std::string_view text, std::string_view& rest) {
  // A leading separator stays in rest; ResolveHostPath skips it when it splits the text into
  // pieces.
  rest = text;
  return !text.empty() && (text.front() == '/' || text.front() == '\\') ? fs::path("/")
                                                                        : fs::path();
}

bool IsHiddenEntry(const fs::directory_entry& entry) {
  return entry.path().filename().string().starts_with('.');
}

}  // namespace vellumo

namespace vellumo {

bool WriteNewFileDurably(const fs::path& path, std::string_view bytes, std::error_code& error) {
  // O_EXCL refuses a name already taken, and that return skips the unlink, so an existing file is
  // left alone.
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (file < 0) {
    error.assign(errno, std::generic_category());
    return false;
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(file, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool whole = written == bytes.size() && ::fsync(file) == 0;
  // The error is taken before close, which may overwrite errno.
  if (!whole) error.assign(errno != 0 ? errno : EIO, std::generic_category());
  const bool closed = ::close(file) == 0;
  if (!whole || !closed) {
    if (whole) error.assign(errno, std::generic_category());
    ::unlink(path.c_str());
    return false;
  }
  return true;
}

}  // namespace vellumo
