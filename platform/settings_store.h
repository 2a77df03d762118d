// Where the learner's settings are kept between runs: the user's own settings folder, never beside
// a lesson. A plain store of keys and values; values are bytes (a folder's name stays as the file
// system gave it). What the program makes of a store that is not as it left it is the program's
// own rule, the same on every host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellumo {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Where the values are kept, as the learner would look for it (a file's path), UTF-8.
  virtual std::string Where() const = 0;
  // Whether anything is kept there yet: nothing is before the first end of the program.
  virtual bool Exists() const = 0;
  // Whether what is there could be read as keys and values at all.
  virtual bool IsReadable() const = 0;
  // nullopt when nothing is kept under `key`.
  virtual std::optional<std::string> Read(std::string_view key) const = 0;
  virtual void Write(std::string_view key, std::string_view value) = 0;
  // Drops every value kept.
  virtual void Clear() = 0;
};

}  // namespace vellumo
