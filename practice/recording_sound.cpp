/*
 * Holds the envelope of one recording at a time. A wish is answered at once from a result already
 * held, or joins the queue of a decode under way; otherwise the cache is tried first and the
 * decoder second. Either way ends in Finished, which answers the whole queue.
 */
#include "practice/recording_sound.h"

#include <cstdio>

#include "platform/fnv_hash.h"

namespace vellumo {
std::string RecordingSound::CacheName(std::string_view path, std::string_view stamp) {
  char name[40];
  // The newline keeps path and stamp apart: "a1" with "2" and "a" with "12" hash different texts.
  std::snprintf(
      name, sizeof name, "%016llx.envelope",
      static_cast<unsigned long long>(Fnv1a(std::string(path) + '\n' + std::string(stamp))));
  return name;
}

void RecordingSound::Want(const std::string& path, std::function<void(const SoundEnvelope*)> ready,
                          std::function<void(double)> progress) {
  if (path != path_) {
    Forget();
    path_ = path;
  }
  // A failure is held too: the same path gets nullptr without another try until Forget.
  if (envelope_ || failed_) {
    ready(Envelope());
    return;
  }
  waiting_.push_back(std::move(ready));
  // A wish that joins a decode under way is answered with the rest, but its `progress` is not
  // used.
  if (decoding_) return;

  const std::optional<std::string> stamp = files_.FileStamp(path);
  cacheName_ = stamp ? CacheName(path, *stamp) : std::string();
  if (cache_ != nullptr && stamp) {
    if (const std::optional<std::string> bytes = cache_->ReadCached(cacheName_)) {
      envelope_ = EnvelopeFromBytes(*bytes);
      if (envelope_) {
        Finished(true);
        return;
      }
    }
  }
  if (decoder_ == nullptr || !stamp) {
    Finished(false);
    return;
  }
  decoding_ = true;
  builder_ = std::make_shared<EnvelopeBuilder>();
  const std::uint64_t generation = ++generation_;
  // The builder is the decoding thread's until `finished`, which comes after its last piece.
  decoder_->decodeSound(
      path, [builder = builder_](std::span<const float> samples) { builder->Add(samples); },
      [this, generation, progress = std::move(progress)](double done) {
        if (generation == generation_ && progress) progress(done);
      },
      [this, generation](bool decoded) {
        if (generation == generation_) Finished(decoded);
      });
}

void RecordingSound::Finished(bool decoded) {
  if (decoding_) {
    decoding_ = false;
    if (decoded) {
      envelope_ = builder_->Finish();
      if (cache_ != nullptr && !cacheName_.empty()) {
        cache_->WriteCached(cacheName_, EnvelopeBytes(*envelope_));
      }
    }
    builder_.reset();
  }
  failed_ = !envelope_;
  // Emptied before the calls, so that a `ready` which calls Want or Forget does not change the
  // list being walked.
  std::vector<std::function<void(const SoundEnvelope*)>> waiting;
  waiting.swap(waiting_);
  for (const auto& ready : waiting) ready(Envelope());
}

void RecordingSound::Forget() {
  if (decoding_ && decoder_ != nullptr) decoder_->stopDecoding();
  // Callbacks of the old decode now carry an outdated number and do nothing.
  ++generation_;
  decoding_ = false;
  failed_ = false;
  builder_.reset();
  envelope_.reset();
  waiting_.clear();
  path_.clear();
}

}  // namespace vellumo
