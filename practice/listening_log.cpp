#include "practice/listening_log.h"

#include <algorithm>
#include <cmath>

namespace vellumo {

void ListeningLog::Clear() {
  heard_.clear();
  lastMs_ = -1.0;
  spentMs_ = 0.0;
  endMs_ = -1.0;
}

void ListeningLog::Read(double positionMs, double rate) {
  const double step = positionMs - lastMs_;
  if (lastMs_ >= 0.0 && step > 0.0 && step <= kLongestStepMs) {
    MarkHeard(lastMs_, positionMs);
    spentMs_ += step / std::max(rate, 0.1);
  }
  lastMs_ = positionMs;
}

void ListeningLog::ReachedEnd(double positionMs) {
  endMs_ = std::max(endMs_, positionMs);
}

// The first piece whose middle lies at or after `ms`: a stretch holds the pieces whose middles it
// covers, so that readings a little apart on either side of a piece's edge neither lose nor double
// it.
std::size_t ListeningLog::PieceFrom(double ms) {
  return static_cast<std::size_t>(std::max(0.0, std::ceil(ms / kPieceMs - 0.5)));
}

void ListeningLog::MarkHeard(double fromMs, double toMs) {
  const std::size_t first = PieceFrom(fromMs);
  const std::size_t end = PieceFrom(toMs);
  if (end > heard_.size()) heard_.resize(end, false);
  for (std::size_t piece = first; piece < end; ++piece) heard_[piece] = true;
}

double ListeningLog::HeardShare(std::int32_t fromMs, std::int32_t toMs) const {
  const std::size_t first = PieceFrom(fromMs);
  const std::size_t end = PieceFrom(toMs);
  if (end <= first) return 0.0;
  std::size_t heard = 0;
  for (std::size_t piece = first; piece < std::min(end, heard_.size()); ++piece) {
    if (heard_[piece]) ++heard;
  }
  return static_cast<double>(heard) / static_cast<double>(end - first);
}

}  // namespace vellumo
