#include "qt/picture_decoding.h"

#include <QBuffer>
#include <QImageReader>

namespace vellumo::qt {
namespace {

// The longest side a page is ever shown with: the reading window across a large screen.
constexpr int kLongestShownSide = 4096;

}  // namespace

QImage DecodePicture(std::string_view bytes) {
  if (bytes.empty()) return {};
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (size.width() > kLongestShownSide || size.height() > kLongestShownSide) {
    reader.setScaledSize(size.scaled(kLongestShownSide, kLongestShownSide, Qt::KeepAspectRatio));
  }
  return reader.read();
}

}  // namespace vellumo::qt
