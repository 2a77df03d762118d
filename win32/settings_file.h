// The learner's settings on Windows: an INI file of our own in the user's application data folder
// (%APPDATA%\Vellumo\vellumo.ini). The file is UTF-16 with its byte-order mark, so that the
// profile functions keep every name (a Chinese folder on a system whose ANSI code page has none).
#pragma once

#include <optional>
#include <string>

#include "platform/settings_store.h"

namespace vellumo::win32 {

class SettingsFile : public SettingsStore {
 public:
  // The file at `path`, or in the user's application data folder when `path` is empty.
  explicit SettingsFile(std::wstring path = {});
  std::string Where() const override;
  bool Exists() const override;
  bool IsReadable() const override;
  std::optional<std::string> Read(std::string_view key) const override;
  void Write(std::string_view key, std::string_view value) override;
  void Clear() override;

 private:
  std::wstring path_;
};

}  // namespace vellumo::win32
