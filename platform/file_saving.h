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

// The files the program keeps for the learner in the user's data folder (what they did in a
// lesson's dictation, their shadowing takes), by name; a name may start with folders ("takes/…").
class LearnerData {
 public:
  virtual ~LearnerData() = default;
  virtual std::optional<std::string> ReadKept(std::string_view name) = 0;
  // Written whole or not at all; false when it could not be kept.
  virtual bool Keep(std::string_view name, std::string_view bytes) = 0;
  virtual void Forget(std::string_view name) = 0;
};

}  // namespace vellumo
