#include "qt/picture_decoding.h"

#include <QBuffer>
#include <QImageReader>

namespace vellumo::qt {

QImage DecodePicture(std::string_view bytes, QSize largest) {
  if (bytes.empty()) return {};
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (size.width() > largest.width() || size.height() > largest.height()) {
    reader.setScaledSize(size.scaled(largest, Qt::KeepAspectRatio));
  }
  return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace vellumo::qt
