// The learner's settings on Windows: an INI file of our own in the user's application data folder
// (%APPDATA%\Vellumo\vellumo.ini), values as UTF-8.
#pragma once

#include <optional>
#include <string>

#include "platform/settings_store.h"

namespace vellumo::win32 {

class SettingsFile : public SettingsStore {
 public:
  SettingsFile();
  std::optional<std::string> Read(std::string_view key) const override;
  void Write(std::string_view key, std::string_view value) override;
  // One line when the file is there but is not one of ours as we left it; empty otherwise.
  std::string Problem() const { return problem_; }
  // Forgets what the file held; it is written afresh at the end.
  void Forget() { forgotten_ = true; }

 private:
  std::wstring path_;
  std::string problem_;
  bool forgotten_ = false;
};

}  // namespace vellumo::win32
