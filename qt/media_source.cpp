#include "qt/media_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <QString>

#include "platform/utf8.h"

namespace vellumo::qt {

QUrl MediaSource::Open(const std::filesystem::path& file) {
  const std::string& bytes = file.native();
  if (IsWellFormedUtf8(bytes)) {
    Close();
    return QUrl::fromLocalFile(QString::fromStdString(bytes));
  }
  // The new descriptor is opened before the old one is closed, so its number, and with it the URL,
  // always differs from the last one: the back end never takes another file for the same source.
  const int opened = ::open(bytes.c_str(), O_RDONLY | O_CLOEXEC);
  Close();
  descriptor_ = opened;
  if (descriptor_ < 0)
    return QUrl::fromLocalFile(QString::fromStdString(bytes));  // fails as missing
  return QUrl::fromLocalFile(QStringLiteral("/proc/self/fd/%1").arg(descriptor_));
}

void MediaSource::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

}  // namespace vellumo::qt
