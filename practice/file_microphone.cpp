/*
 * Decodes a whole sound file, then hands it out in pieces of kTickMs as the timer calls OnTick.
 * The decoder's callbacks fill a shared buffer, and the timer starts once decoding has succeeded.
 * The number listening_ tells a decoding's end whether its listening is still the current one.
 */
#include "practice/file_microphone.h"

#include <algorithm>

namespace vellumo {

void FileMicrophone::startListening(std::function<void(std::span<const float>)> heard,
                                    std::function<void(const std::string&)> failed) {
  stopListening();
  const std::uint64_t listening = ++listening_;
  auto samples = std::make_shared<std::vector<float>>();
  decoder_.decodeSound(
      path_,
      [samples](std::span<const float> piece) {
        samples->insert(samples->end(), piece.begin(), piece.end());
      },
      [](double) {},
      [this, listening, samples, heard = std::move(heard),
       failed = std::move(failed)](bool decoded) mutable {
        // A stop or a new start has raised listening_ since, so this late end must neither start
        // the timer nor report a failure.
        if (listening != listening_) return;
        if (!decoded) {
          failed("cannot read " + path_);
          return;
        }
        samples_ = samples;
        given_ = 0;
        heard_ = std::move(heard);
        timer_.setInterval(kTickMs);
      });
}

void FileMicrophone::stopListening() {
  ++listening_;
  decoder_.stopDecoding();
  timer_.setInterval(0);
  heard_ = nullptr;
  samples_.reset();
}

void FileMicrophone::OnTick() {
  if (!heard_ || !samples_) return;
  // A tick's worth of the file, and of silence once it has been given whole.
  const std::size_t piece = kDecodedSoundRate * kTickMs / 1000;
  std::vector<float> out(piece, 0.0F);
  const std::size_t from = std::min(given_, samples_->size());
  const std::size_t to = std::min(given_ + piece, samples_->size());
  std::copy(samples_->begin() + static_cast<std::ptrdiff_t>(from),
            samples_->begin() + static_cast<std::ptrdiff_t>(to), out.begin());
  // May grow past the file's end: both ends are then clamped to its size, nothing is copied and
  // the piece stays silent.
  given_ += piece;
  const auto heard = heard_;  // may stop the listening
  heard(out);
}

}  // namespace vellumo
