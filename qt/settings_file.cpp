/*
 * Keeps settings as key and value pairs in an INI file through QSettings. Values go in and come
 * out as bytes, while keys are turned into Qt strings by one helper, so reading and writing agree
 * on them.
 */
#include "qt/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vellumo::qt {
namespace {

QString KeyOf(std::string_view key) {
  return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

// path_ is declared before settings_, which opens the path already resolved here.
SettingsFile::SettingsFile(const QString& path)
    : path_(path.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                                 QStringLiteral("/vellumo.ini")
                           : path),
      settings_(std::make_unique<QSettings>(path_, QSettings::IniFormat)) {}

std::string SettingsFile::Where() const {
  return QDir::toNativeSeparators(path_).toStdString();
}

// Looks at the disk: QSettings writes changes out later, so a fresh Write may not show yet.
bool SettingsFile::Exists() const {
  return QFileInfo::exists(path_);
}

bool SettingsFile::IsReadable() const {
  const QFileInfo info(path_);
  return info.isFile() && info.isReadable() && settings_->status() == QSettings::NoError;
}

std::optional<std::string> SettingsFile::Read(std::string_view key) const {
  // Tells a missing key from one stored with an empty value, which gives an empty string.
  if (!settings_->contains(KeyOf(key))) return std::nullopt;
  return settings_->value(KeyOf(key)).toByteArray().toStdString();
}

void SettingsFile::Write(std::string_view key, std::string_view value) {
  settings_->setValue(KeyOf(key), QByteArray(value.data(), static_cast<qsizetype>(value.size())));
}

void SettingsFile::Clear() {
  settings_->clear();
}

}  // namespace vellumo::qt
