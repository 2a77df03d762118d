// The open lesson's recording as the timing editor and the automatic lines need it: its envelope,
// from the user's cache when the same recording was decoded before, else decoded in the
// background while the window goes on answering.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lesson/sound_decoder.h"
#include "platform/file_saving.h"
#include "platform/file_system.h"
#include "practice/sound_envelope.h"

namespace vellumo {

class RecordingSound {
 public:
  // Without a decoder every recording is one that cannot be decoded; without a cache each is
  // decoded every time.
  RecordingSound(SoundDecoder* decoder, CacheFolder* cache, FileSystem& files)
      : decoder_(decoder), cache_(cache), files_(files) {}

  // The envelope of the recording at `path` (a path text) is wanted: `ready` runs once it is there
  // (at once from the cache), or with nullptr when the recording cannot be decoded; `progress`
  // (0 to 1) while it is decoded. Wanting the recording already there or on its way only adds
  // the wish.
  void Want(const std::string& path, std::function<void(const SoundEnvelope*)> ready,
            std::function<void(double)> progress = {});
  // Another lesson: the decoding under way is given up and the envelope forgotten.
  void Forget();
  const SoundEnvelope* Envelope() const { return envelope_ ? &*envelope_ : nullptr; }
  bool Decoding() const { return decoding_; }

  // The cache file's name for a recording at `path` whose file stamp is `stamp`.
  static std::string CacheName(std::string_view path, std::string_view stamp);

 private:
  void Finished(bool decoded);

  SoundDecoder* decoder_;
  CacheFolder* cache_;
  FileSystem& files_;
  std::string path_;
  std::string cacheName_;
  std::optional<SoundEnvelope> envelope_;
  bool decoding_ = false;
  bool failed_ = false;
  std::shared_ptr<EnvelopeBuilder> builder_;
  std::vector<std::function<void(const SoundEnvelope*)>> waiting_;
  std::uint64_t generation_ = 0;  // counts the recordings wanted: a late answer is passed over
};

}  // namespace vellumo
