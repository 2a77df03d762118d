// Where the learner's settings are kept between runs: the user's own settings folder, never beside
// a lesson. Values are bytes (a folder's name stays as the file system gave it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellumo {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // nullopt when nothing is kept under `key`.
  virtual std::optional<std::string> Read(std::string_view key) const = 0;
  virtual void Write(std::string_view key, std::string_view value) = 0;
};

}  // namespace vellumo
