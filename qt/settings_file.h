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
  std::string Where() const override;
  bool Exists() const override;
  bool IsReadable() const override;
  std::optional<std::string> Read(std::string_view key) const override;
  void Write(std::string_view key, std::string_view value) override;
  void Clear() override;

 private:
  QString path_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace vellumo::qt
