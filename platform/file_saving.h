// Writing a file over another so that nothing is ever half written: the bytes go to a new file in
// the same folder, which then takes the old one's name in one step. The only writes the program
// makes beside a lesson, when the learner saves in the timing editor.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellumo {

struct SaveOutcome {
  enum class Kind { kSaved, kFolderNotWritable, kFailed };
  Kind kind = Kind::kSaved;
  std::string message;  // what went wrong, for the learner
};

class FileSaving {
 public:
  virtual ~FileSaving() = default;
  // Replaces the file at `path` (a path text, as the file system reads them) with `bytes`, or makes
  // it. The first time a file is replaced, its original is kept beside it as `path` + ".bak". On
  // failure the old file stands as it was.
  virtual SaveOutcome SaveReplacing(std::string_view path, std::string_view bytes) = 0;
};

// A store of files the program makes for itself in the user's cache folder, by name.
class CacheFolder {
 public:
  virtual ~CacheFolder() = default;
  virtual std::optional<std::string> ReadCached(std::string_view name) = 0;
  // Kept when it can be; a cache that cannot be written only costs time.
  virtual void WriteCached(std::string_view name, std::string_view bytes) = 0;
};

}  // namespace vellumo
