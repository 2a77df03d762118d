#include "qt/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vellumo::qt {
namespace {

// Every file we write holds this key, so a file without it is not one of ours as we left it.
constexpr const char* kMark = "version";

QString KeyOf(std::string_view key) {
  return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

SettingsFile::SettingsFile(const QString& path) {
  const QString file = path.isEmpty()
                           ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                                 QStringLiteral("/vellumo.ini")
                           : path;
  settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
  const QFileInfo info(file);
  if (!info.exists()) return;
  const bool unreadable = !info.isFile() || !info.isReadable();
  if (unreadable || settings_->status() != QSettings::NoError || !settings_->contains(kMark)) {
    problem_ = "vellumo: the settings file " + QDir::toNativeSeparators(file).toStdString() +
               " is damaged or unreadable; starting with the defaults";
    forgotten_ = true;
  }
}

std::optional<std::string> SettingsFile::Read(std::string_view key) const {
  if (forgotten_ || !settings_->contains(KeyOf(key))) return std::nullopt;
  return settings_->value(KeyOf(key)).toByteArray().toStdString();
}

void SettingsFile::Write(std::string_view key, std::string_view value) {
  if (forgotten_) {  // written afresh: what was there is not kept
    settings_->clear();
    forgotten_ = false;
  }
  settings_->setValue(KeyOf(kMark), 1);
  settings_->setValue(KeyOf(key), QByteArray(value.data(), static_cast<qsizetype>(value.size())));
}

}  // namespace vellumo::qt
