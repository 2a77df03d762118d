#include "win32/streamed_recording.h"

#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <cmath>

namespace vellumo::win32 {
namespace {

// How far the decoding runs ahead of the reading, and how much is kept behind it before the
// front is let go: the time stretch looks a little back, and a replay of the lines just heard
// (a line again, A–B) finds them held rather than starting the decoding again. Some 7 MB of
// CD-quality stereo, whatever the recording's length.
constexpr int kAheadSeconds = 10;
constexpr int kBehindSeconds = 30;
// A read this far past what is decoded waits for the decoding rather than starting it again.
constexpr int kCatchUpSeconds = 2;

}  // namespace

StreamedRecording::~StreamedRecording() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (decoding_.joinable()) decoding_.join();
}

bool StreamedRecording::Open(const std::wstring& file, SoundDecoders decoders) {
  // The decoder is made, run and let go on the decoding thread, which is all COM sees of it.
  std::promise<bool> opened;
  std::future<bool> ready = opened.get_future();
  decoding_ = std::thread([this, file, decoders, &opened] { Decode(file, decoders, opened); });
  return ready.get();
}

void StreamedRecording::Decode(const std::wstring& file, SoundDecoders decoders,
                               std::promise<bool>& opened) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  std::promise<bool>* opening = &opened;  // gone once told
  std::int64_t from = 0;
  for (;;) {
    DecodeSound(
        file, decoders, format_.sampleRate > 0 ? static_cast<double>(from) / format_.sampleRate : 0,
        [&](const SoundFormat& format) {
          if (opening == nullptr) return;
          format_ = format;
          opening->set_value(true);
          opening = nullptr;
        },
        [this](std::span<const std::int16_t> samples, double at) { return Take(samples, at); });
    if (opening != nullptr) {
      opening->set_value(false);
      break;
    }
    std::unique_lock lock(mutex_);
    if (!Interrupted()) complete_ = true;  // at the end, or the decoder failed on the way
    changed_.wait(lock, [this] { return Interrupted(); });
    if (stop_) break;
    from = *restartAt_;
    restartAt_.reset();
    startingRun_ = true;
  }
  CoUninitialize();
}

std::int64_t StreamedRecording::HeldEnd() const {
  return heldFirst_ + static_cast<std::int64_t>(held_.size()) / std::max(1, format_.channels);
}

bool StreamedRecording::Take(std::span<const std::int16_t> samples, double atSeconds) {
  std::unique_lock lock(mutex_);
  if (Interrupted()) return false;
  const auto channels = static_cast<std::size_t>(format_.channels);
  if (startingRun_) {
    // A decoder started at a point may start a little before it (at a frame of its own coding)
    // or after it: the samples go where their time says, whatever is missing as silence.
    startingRun_ = false;
    const std::int64_t at = std::llround(atSeconds * format_.sampleRate);
    skip_ = std::max<std::int64_t>(0, heldFirst_ - at);
    const auto gap = std::clamp<std::int64_t>(at - heldFirst_, 0, format_.sampleRate);
    held_.insert(held_.end(), static_cast<std::size_t>(gap) * channels, 0);
  }
  const auto skipped = std::min(static_cast<std::size_t>(skip_), samples.size() / channels);
  skip_ -= static_cast<std::int64_t>(skipped);
  held_.insert(held_.end(), samples.begin() + static_cast<std::ptrdiff_t>(skipped * channels),
               samples.end());
  const std::int64_t ahead = std::int64_t{kAheadSeconds} * format_.sampleRate;
  changed_.wait(lock, [&] { return Interrupted() || HeldEnd() < readFrom_ + ahead; });
  return !Interrupted();
}

void StreamedRecording::Read(std::int64_t from, const Use& use) {
  std::unique_lock lock(mutex_);
  const std::int64_t catchUp = std::int64_t{kCatchUpSeconds} * format_.sampleRate;
  readFrom_ = from;
  if (from < heldFirst_ || (!complete_ && from > HeldEnd() + catchUp)) {
    held_.clear();
    heldFirst_ = from;
    complete_ = false;
    restartAt_ = from;
  } else if (from - heldFirst_ > std::int64_t{kBehindSeconds} * format_.sampleRate) {
    const std::int64_t gone = std::min(from, HeldEnd()) - heldFirst_;
    held_.erase(held_.begin(),
                held_.begin() + static_cast<std::ptrdiff_t>(gone * format_.channels));
    heldFirst_ += gone;
  }
  use(held_, heldFirst_, complete_);
  lock.unlock();
  changed_.notify_all();
}

}  // namespace vellumo::win32
