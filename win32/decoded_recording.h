// A recording decoded to 16-bit samples in memory, by whatever DirectShow filters render it (the
// graph runs as fast as it can, without a clock, into a sample grabber), or where DirectShow has
// none for it (M4A/AAC; FLAC, Ogg and Opus where the system has them), by Media Foundation's source
// reader: on a thread of its own, while the player plays what is decoded so far.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace vellumo::win32 {

class DecodedRecording {
 public:
  // Which decoders Open tries, in order. Media Foundation alone lets its part be tried on any file.
  enum class Decoders {
    kDirectShowThenMediaFoundation,
    kMediaFoundationThenDirectShow,
    kMediaFoundationOnly
  };
  // The samples as they are decoded, on the decoding thread, instead of kept.
  using Pieces = std::function<void(std::span<const std::int16_t>)>;
  // Opens `file`; false when no decoder can decode it to 16-bit samples. Given `pieces`, the
  // samples go there and none are kept (Read then has none).
  bool Open(const std::wstring& file, Decoders decoders = Decoders::kDirectShowThenMediaFoundation,
            Pieces pieces = {});
  // Whether the decoding has ended (all decoded, failed or stopped).
  bool Complete();
  // Gives up the decoding; it ends soon after.
  void Stop() { stop_ = true; }
  ~DecodedRecording();

  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  double DurationSeconds() const { return duration_; }

  // Runs `use` with the samples decoded so far (interleaved) and whether that is all of them;
  // the decoding waits meanwhile.
  void Read(const std::function<void(std::span<const std::int16_t>, bool complete)>& use);

 private:
  class Grabber;
  void Decode(const std::wstring& file, Decoders decoders, std::promise<bool>& opened);
  // Each decodes the whole file, or returns false without touching `opened` when it cannot open
  // it; once it can, it says so through `opened` and goes on.
  bool DecodeWithDirectShow(const std::wstring& file, std::promise<bool>& opened);
  bool DecodeWithMediaFoundation(const std::wstring& file, std::promise<bool>& opened);
  // Makes room for the samples of the duration found.
  void ReserveForDuration();
  void Append(const BYTE* bytes, long length);

  int sampleRate_ = 0;
  int channels_ = 0;
  double duration_ = 0;
  std::mutex mutex_;
  std::vector<std::int16_t> samples_;
  Pieces pieces_;
  bool complete_ = false;           // guarded by mutex_
  std::atomic<bool> stop_ = false;  // the decoding is given up
  std::thread decoding_;
};

}  // namespace vellumo::win32
