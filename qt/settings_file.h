// The learner's settings in the user's settings folder (QStandardPaths' AppConfigLocation), one
// INI file of our own.
#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <string>

#include "platform/settings_store.h"

namespace vellumo::qt {

class SettingsFile : public SettingsStore {
 public:
  // The file at `path`, or in the user's settings folder when `path` is empty.
  explicit SettingsFile(const QString& path = {});
  std::optional<std::string> Read(std::string_view key) const override;
  void Write(std::string_view key, std::string_view value) override;
  // One line for stderr when the file is there but could not be read as ours; empty otherwise.
  std::string Problem() const { return problem_; }
  // Forgets what the file held (its values read as nothing kept); the file changes only when
  // written.
  void Forget() { forgotten_ = true; }
  QString Path() const { return settings_->fileName(); }

 private:
  std::unique_ptr<QSettings> settings_;
  std::string problem_;
  bool forgotten_ = false;
};

}  // namespace vellumo::qt
