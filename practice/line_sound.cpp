/*
 * Decodes a recording and keeps only the samples of one wanted span, holding the last finished
 * span so that asking for it again is answered at once. Forget raises asked_, and a closing
 * callback whose number is no longer current is dropped.
 */
#include "practice/line_sound.h"

#include <algorithm>

namespace vellumo {

LineSound::~LineSound() {
  Forget();
}

void LineSound::Forget() {
  ++asked_;
  if (decoder_ != nullptr) decoder_->stopDecoding();
}

void LineSound::Want(const std::string& path, std::int32_t fromMs, std::int32_t toMs,
                     std::function<void(const std::vector<float>&)> ready) {
  const Span span{path, fromMs, toMs};
  if (had_ == span) {
    ready(samples_);
    return;
  }
  Forget();
  if (decoder_ == nullptr) {
    ready({});
    return;
  }
  const std::uint64_t asked = asked_;
  // Filled on the decoding's thread, read on the GUI thread once it has ended.
  auto kept = std::make_shared<std::vector<float>>();
  auto seen = std::make_shared<std::int64_t>(0);
  const std::int64_t from = std::int64_t{fromMs} * kDecodedSoundRate / 1000;
  const std::int64_t to = std::int64_t{toMs} * kDecodedSoundRate / 1000;
  decoder_->decodeSound(
      path,
      [kept, seen, from, to](std::span<const float> piece) {
        const std::int64_t start = *seen;
        *seen += static_cast<std::int64_t>(piece.size());
        // The overlap of the span with this piece, in samples from the recording's start: a span
        // from 1000 and a piece covering 800 to 1200 keep the piece's samples 200 to 399.
        const std::int64_t first = std::max(from, start);
        const std::int64_t last = std::min(to, *seen);
        if (first < last) {
          kept->insert(kept->end(), piece.begin() + (first - start),
                       piece.begin() + (last - start));
        }
      },
      [](double) {},
      [this, asked, span, kept, ready = std::move(ready)](bool decoded) {
        if (asked != asked_) return;
        // Set after a failed decoding too, so the same span then gets the empty result without
        // another try.
        had_ = span;
        samples_ = decoded ? std::move(*kept) : std::vector<float>{};
        ready(samples_);
      });
}

}  // namespace vellumo
