/*
 * Replaces files through a temporary one in the target's own folder: the bytes are written there
 * in full, then a rename puts them under the final name, so a failed write leaves the old file as
 * it was. SaveReplacing resolves a program path text and reports what went wrong; HostKeptFiles
 * joins names to its own folder, makes missing folders and answers only true or false.
 */
#include "platform/host_file_saving.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/host_file_system.h"
#include "platform/host_path.h"

namespace vellumo {
namespace fs = std::filesystem;
namespace {

// A name no other file in the folder has: the saved file's own, hidden, with a number that
// differs between processes and saves.
fs::path TemporaryBeside(const fs::path& file) {
  // The counter tells apart two saves in this process that read the same clock value; it is atomic
  // because threads may draw from it together.
  static std::atomic<unsigned> count{0};
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string stamp = std::to_string(now) + "-" + std::to_string(count++);
  // Staying in the same folder keeps the later rename within one file system, where it is a single
  // step. On the first call "a.txt" becomes ".a.txt.", the clock count, then "-0.tmp".
  return file.parent_path() /
         HostPathFromBytes("." + BytesFromHostPath(file.filename()) + "." + stamp + ".tmp");
}

bool IsRefusal(const std::error_code& error) {
  return error == std::errc::permission_denied || error == std::errc::read_only_file_system ||
         error == std::errc::operation_not_permitted ||
         (error.category() == std::system_category() && error.value() == 5);  // access denied
}

SaveOutcome Failed(SaveOutcome::Kind kind, const std::string& what, const std::error_code& error) {
  return {kind, what + ": " + error.message()};
}

}  // namespace

SaveOutcome HostFileSaving::SaveReplacing(std::string_view path, std::string_view bytes) {
  const fs::path target = ResolveHostPath(path);
  const fs::path temporary = TemporaryBeside(target);
  std::error_code error;
  if (!WriteNewFileDurably(temporary, bytes, error)) {
    // A missing folder counts as one that cannot be written, since nothing here creates it; a full
    // disk, for one, gives kFailed.
    const bool refused = IsRefusal(error) || error == std::errc::no_such_file_or_directory;
    return Failed(refused ? SaveOutcome::Kind::kFolderNotWritable : SaveOutcome::Kind::kFailed,
                  "cannot write in " + BytesFromHostPath(target.parent_path()), error);
  }
  // The first save over a lesson text keeps the original beside it.
  fs::path backup = target;
  backup += ".bak";
  // This must come before the rename, which drops the old contents. Where a .bak already stands it
  // is skipped, so a second save does not overwrite the first original.
  if (fs::is_regular_file(target, error) && !fs::exists(backup, error)) {
    fs::copy_file(target, backup, error);
    if (error) {
      fs::remove(temporary, error);
      return Failed(SaveOutcome::Kind::kFailed,
                    "cannot keep the original as " + BytesFromHostPath(backup.filename()), error);
    }
  }
  fs::rename(temporary, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return Failed(SaveOutcome::Kind::kFailed, "cannot replace " + BytesFromHostPath(target), error);
  }
  return {};
}

std::optional<std::string> HostKeptFiles::Read(std::string_view name) const {
  if (folder_.empty()) return std::nullopt;  // no folder was found: nothing is kept
  std::ifstream file(folder_ / HostPathFromBytes(name), std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool HostKeptFiles::Write(std::string_view name, std::string_view bytes) const {
  if (folder_.empty()) return false;
  std::error_code error;
  const fs::path file = folder_ / HostPathFromBytes(name);
  fs::create_directories(file.parent_path(), error);
  const fs::path temporary = TemporaryBeside(file);
  // Both branches leave a complete temporary file for the rename below; the cache one only flushes
  // to the system.
  if (durability_ == Durability::kKept) {
    if (!WriteNewFileDurably(temporary, bytes, error)) return false;
  } else {
    std::ofstream out(temporary, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      out.close();
      fs::remove(temporary, error);
      return false;
    }
  }
  fs::rename(temporary, file, error);
  if (!error) return true;
  fs::remove(temporary, error);
  return false;
}

void HostKeptFiles::Remove(std::string_view name) const {
  if (folder_.empty()) return;
  std::error_code error;
  fs::remove(folder_ / HostPathFromBytes(name), error);
}

}  // namespace vellumo
