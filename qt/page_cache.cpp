#include "qt/page_cache.h"

#include <QImage>

#include <cstdio>
#include <optional>
#include <string>

#include "qt/kept_page.h"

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

}  // namespace

DecodedPicture PageCache::Decode(std::string_view bytes, std::size_t key, QSize fitIn) {
  const QSize whole = PictureSize(bytes);
  const QSize fit = whole.scaled(fitIn, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  const int halvings = HalvingsThatFill(whole, fit);
  if (halvings == 0) return DecodePicture(bytes, fitIn);
  char name[48];
  std::snprintf(name, sizeof name, "%016zx-%d.page", key, halvings);
  const QSize stepSize(whole.width() >> halvings, whole.height() >> halvings);
  QImage step;
  if (const std::optional<std::string> kept = folder_.ReadCached(name)) {
    step = KeptPage(*kept, stepSize);
  }
  if (step.isNull()) {
    step = DecodePicture(bytes, stepSize).picture;
    if (step.isNull()) return {};
    folder_.WriteCached(name, KeptPageBytes(step));
  }
  return {step.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), whole};
}

}  // namespace vellumo::qt
