#include "qt/page_cache.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <optional>
#include <string>

namespace vellumo::qt {
namespace {

// Halved three times at most: libjpeg decodes at an eighth of the size for a fraction of the work.
constexpr int kMostHalvings = 3;

// How many times `whole` halves and still fills `fit`.
int HalvingsThatFill(QSize whole, QSize fit) {
  int halvings = 0;
  while (halvings < kMostHalvings && (whole.width() >> (halvings + 1)) >= fit.width() &&
         (whole.height() >> (halvings + 1)) >= fit.height()) {
    ++halvings;
  }
  return halvings;
}

std::string PngBytes(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A page of grey (most scans) keeps one byte a pixel.
  picture.convertToFormat(picture.allGray() ? QImage::Format_Grayscale8 : QImage::Format_RGB32)
      .save(&buffer, "png");
  return bytes.toStdString();
}

}  // namespace

DecodedPicture PageCache::Decode(std::string_view bytes, std::size_t key, QSize fitIn) {
  const QSize whole = PictureSize(bytes);
  const QSize fit = whole.scaled(fitIn, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  const int halvings = HalvingsThatFill(whole, fit);
  if (halvings == 0) return DecodePicture(bytes, fitIn);
  char name[48];
  std::snprintf(name, sizeof name, "%016zx-%d.png", key, halvings);
  const QSize stepSize(whole.width() >> halvings, whole.height() >> halvings);
  QImage step;
  if (const std::optional<std::string> kept = folder_.ReadCached(name)) {
    step = DecodePicture(*kept, stepSize).picture;
  }
  if (step.isNull()) {
    step = DecodePicture(bytes, stepSize).picture;
    if (step.isNull()) return {};
    folder_.WriteCached(name, PngBytes(step));
  }
  return {step.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), whole};
}

}  // namespace vellumo::qt
