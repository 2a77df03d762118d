// A recording's sound decoded to 16-bit samples from any point in it, by whatever DirectShow
// filters render it (the graph runs as fast as it can, without a clock, into a sample grabber), or
// where DirectShow has none for it (M4A/AAC; FLAC, Ogg and Opus where the system has them), by
// Media Foundation's source reader. It runs on the caller's thread, which has COM started.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace vellumo::win32 {

// Which decoders are tried, in order. Media Foundation alone lets its part be tried on any file.
enum class SoundDecoders {
  kDirectShowThenMediaFoundation,
  kMediaFoundationOnly,
  kMediaFoundationThenDirectShow
};

struct SoundFormat {
  int sampleRate = 0;
  int channels = 0;
  double seconds = 0;  // 0 when the decoder cannot tell
};

// Samples, interleaved, and the time in the recording the first of them belongs to. They come on
// the thread that decodes (or DirectShow's own); answering false ends the decoding, and waiting
// before answering holds it back.
using SoundPieces = std::function<bool(std::span<const std::int16_t> samples, double atSeconds)>;

// Decodes `file` from `fromSeconds` on: `opened` is told the format before any piece comes, then
// the pieces, until the recording ends or `pieces` answers false. False, with `opened` never
// called, when no decoder of `decoders` can decode the file to 16-bit samples. Times are on the
// recording's true timeline, whatever the decoder makes of an encoder's delay or priming
// (win32/true_timeline.h); the first piece may start a little before `fromSeconds`.
bool DecodeSound(const std::wstring& file, SoundDecoders decoders, double fromSeconds,
                 const std::function<void(const SoundFormat&)>& opened, const SoundPieces& pieces);

}  // namespace vellumo::win32
