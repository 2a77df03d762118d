// The file system as the program sees it. Paths are texts in the Windows form the program builds
// ("D:\Book1" + "\" + "Unit3.mp3", "...\Unit3/1.jpg"); an implementation gives them that meaning on
// its host. Nothing here writes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vellumo {

// Why a file was not read.
enum class ReadFailure {
  kNone,
  kMissing,     // nothing there by that name
  kUnreadable,  // not a file (a folder, a FIFO), refused, or it failed on the way
  kTooLarge,    // longer than the reader's bound: never half-read into memory
};

// What the learner is told of a failure, and what the command line prints.
const char* ReadFailureText(ReadFailure failure);
const char* ReadFailureName(ReadFailure failure);

// A file read whole: its bytes, or why not.
struct FileRead {
  std::optional<std::string> bytes;
  ReadFailure failure = ReadFailure::kNone;
};

// The bound on a file read whole when the reader names none: page pictures and covers.
inline constexpr std::uint64_t kMostWholeFileBytes = std::uint64_t{256} << 20;

// A wildcard search in progress, giving matching file names (without folder) one at a time.
class FileSearch {
 public:
  virtual ~FileSearch() = default;
  // The next name found, or the empty text when there is none left.
  virtual std::string NextName() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Searches for files matching `pattern`, a folder then a name with "*" and "?" wildcards.
  virtual std::unique_ptr<FileSearch> StartSearch(std::string_view pattern) = 0;
  // The whole file if it is at most `mostBytes` long, or why not.
  virtual FileRead ReadFile(std::string_view path, std::uint64_t mostBytes) = 0;
  // The whole file within the usual bound, or nullopt when it cannot be read.
  std::optional<std::string> ReadWholeFile(std::string_view path) {
    return ReadFile(path, kMostWholeFileBytes).bytes;
  }
  // Whether the file can be opened for reading (it is closed again at once).
  virtual bool CanOpenForReading(std::string_view path) = 0;
  virtual bool FileExists(std::string_view path) = 0;
  // A text that changes when the file is written again (its size and time of last writing), or
  // nullopt when it is missing: what a cache of something made from the file is kept by.
  virtual std::optional<std::string> FileStamp(std::string_view path) = 0;
};

}  // namespace vellumo
