// The demo lesson's files, as bytes to build test lessons from: a real recording and real pages.
#pragma once

#include <QFile>

#include <string>

namespace vellumo::qt {

// The bytes of the demo lesson's `suffix`: ".mp3", "/1.jpg", "/2.jpg", ...
inline std::string DemoBytes(const char* suffix) {
  QFile file(QStringLiteral(VELLUMO_SOURCE_SAMPLES "/demo/At the Library") +
             QString::fromUtf8(suffix));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

}  // namespace vellumo::qt
