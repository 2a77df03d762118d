#include "qt/picture_decoding.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace vellumo::qt {
namespace {

bool IsFewColours(QImage::Format format) {
  return format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
         format == QImage::Format_Indexed8;
}

// The format the bytes' signature names, or none for a format not named here. Told the format,
// the reader asks no image plugin but the one that reads it; left to find it, it loads every image
// plugin on the machine, with the libraries behind them (TIFF, WebP, MNG…), to ask each.
QByteArray FormatBySignature(std::string_view bytes) {
  const auto has = [bytes](std::string_view signature, std::size_t at = 0) {
    return bytes.substr(std::min(at, bytes.size()), signature.size()) == signature;
  };
  if (has("\xFF\xD8\xFF")) return "jpeg";
  if (has("\x89PNG\r\n\x1A\n")) return "png";
  if (has("GIF87a") || has("GIF89a")) return "gif";
  if (has("BM")) return "bmp";
  if (has("RIFF") && has("WEBP", 8)) return "webp";
  return {};
}

// Reads the bytes in place as long as it lives.
class BytesReader {
 public:
  explicit BytesReader(std::string_view bytes)
      : data_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
        buffer_(&data_) {
    buffer_.open(QIODevice::ReadOnly);
    reader_.setDevice(&buffer_);
    if (const QByteArray format = FormatBySignature(bytes); !format.isEmpty()) {
      reader_.setFormat(format);
      reader_.setAutoDetectImageFormat(false);
    }
  }
  QImageReader& operator*() { return reader_; }

 private:
  QByteArray data_;
  QBuffer buffer_;
  QImageReader reader_;
};

}  // namespace

QSize PictureSize(std::string_view bytes) {
  if (bytes.empty()) return {};
  BytesReader reader(bytes);
  return (*reader).size();
}

DecodedPicture DecodePicture(std::string_view bytes, QSize fitIn) {
  if (bytes.empty()) return {};
  BytesReader bytesReader(bytes);
  QImageReader& reader = *bytesReader;
  const QSize whole = reader.size();
  const bool larger = whole.width() > fitIn.width() || whole.height() > fitIn.height();
  const QSize fit = whole.scaled(fitIn, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  // A picture of few colours (a scan saved as two colours, a palette) is scaled by the reader
  // pixel by pixel, which speckles fine print: it is read whole and scaled smoothly in grey or
  // colour instead. Any other is scaled as it is decoded.
  const bool fewColours = IsFewColours(reader.imageFormat());
  if (larger && !fewColours) reader.setScaledSize(fit);
  QImage picture = reader.read();
  if (larger && fewColours && !picture.isNull()) {
    picture =
        picture
            .convertToFormat(picture.allGray() ? QImage::Format_Grayscale8 : QImage::Format_RGB32)
            .scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return {picture, picture.isNull() ? QSize() : whole};
}

}  // namespace vellumo::qt
