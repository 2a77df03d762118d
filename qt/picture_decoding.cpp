#include "qt/picture_decoding.h"

#include <QBuffer>
#include <QImageReader>

namespace vellumo::qt {

DecodedPicture DecodePicture(std::string_view bytes, QSize fitIn) {
  if (bytes.empty()) return {};
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize whole = reader.size();
  if (whole.width() > fitIn.width() || whole.height() > fitIn.height()) {
    reader.setScaledSize(whole.scaled(fitIn, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  }
  QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return {picture, picture.isNull() ? QSize() : whole};
}

}  // namespace vellumo::qt
