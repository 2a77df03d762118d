#include "practice/listening_log.h"

#include <algorithm>
#include <charconv>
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

std::string ListeningLog::KeptBytes() const {
  std::string kept = "heard 1\nspent " + std::to_string(SpentMs()) + "\nend " +
                     std::to_string(static_cast<std::int64_t>(endMs_)) + "\n";
  // The stretches of pieces heard, each as its first piece and the one after its last.
  for (std::size_t piece = 0; piece < heard_.size();) {
    if (!heard_[piece]) {
      ++piece;
      continue;
    }
    const std::size_t first = piece;
    while (piece < heard_.size() && heard_[piece]) ++piece;
    kept += std::to_string(first) + "-" + std::to_string(piece) + "\n";
  }
  return kept;
}

namespace {

// The numbers of `line`, a number alone or two joined by `between`.
bool ReadNumbers(std::string_view line, std::int64_t& first, std::int64_t* second) {
  const char* end = line.data() + line.size();
  const std::from_chars_result read = std::from_chars(line.data(), end, first);
  if (read.ec != std::errc()) return false;
  if (second == nullptr) return read.ptr == end;
  if (read.ptr == end || *read.ptr != '-') return false;
  const std::from_chars_result then = std::from_chars(read.ptr + 1, end, *second);
  return then.ec == std::errc() && then.ptr == end;
}

}  // namespace

ListeningLog ListeningLog::FromKept(std::string_view kept) {
  // A recording of a day at most: a piece beyond it is no piece of a lesson.
  constexpr std::int64_t kMostPieces = 24LL * 3600 * 1000 / static_cast<std::int64_t>(kPieceMs);
  ListeningLog log;
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < kept.size();) {
    const std::size_t end = std::min(kept.find('\n', start), kept.size());
    lines.push_back(kept.substr(start, end - start));
    start = end + 1;
  }
  std::int64_t spent = 0;
  std::int64_t endMs = 0;
  if (lines.size() < 3 || lines[0] != "heard 1" || !lines[1].starts_with("spent ") ||
      !lines[2].starts_with("end ") || !ReadNumbers(lines[1].substr(6), spent, nullptr) ||
      !ReadNumbers(lines[2].substr(4), endMs, nullptr) || spent < 0) {
    return {};
  }
  for (std::size_t i = 3; i < lines.size(); ++i) {
    std::int64_t first = 0;
    std::int64_t after = 0;
    if (!ReadNumbers(lines[i], first, &after) || first < 0 || after <= first ||
        after > kMostPieces) {
      return {};
    }
    if (static_cast<std::size_t>(after) > log.heard_.size()) {
      log.heard_.resize(static_cast<std::size_t>(after), false);
    }
    std::fill(log.heard_.begin() + first, log.heard_.begin() + after, true);
  }
  log.spentMs_ = static_cast<double>(spent);
  log.endMs_ = endMs >= 0 ? static_cast<double>(endMs) : -1.0;
  return log;
}

}  // namespace vellumo
