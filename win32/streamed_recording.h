// The recording the player plays, decoded on a thread of its own seconds ahead of where it is read
// and let go of half a minute behind: an hour's recording takes no more memory than a minute's.
// Read where nothing is held (a seek further back, or far ahead), the decoding starts again there.
// Paused, the decoding thread sleeps: nothing runs until the player reads on.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "win32/sound_decoders.h"

namespace vellumo::win32 {

class StreamedRecording {
 public:
  StreamedRecording() = default;
  ~StreamedRecording();
  StreamedRecording(const StreamedRecording&) = delete;
  StreamedRecording& operator=(const StreamedRecording&) = delete;

  // Opens `file`; false when no decoder can decode it to 16-bit samples.
  bool Open(const std::wstring& file,
            SoundDecoders decoders = SoundDecoders::kDirectShowThenMediaFoundation);

  int SampleRate() const { return format_.sampleRate; }
  int Channels() const { return format_.channels; }
  double DurationSeconds() const { return format_.seconds; }

  // The samples held from frame `from` on, as `use` is given them: interleaved, the frame the
  // first belongs to, and whether the recording ends with them. The decoding waits meanwhile.
  // What lies before `from` may be let go.
  using Use = std::function<void(std::span<const std::int16_t>, std::int64_t first, bool complete)>;
  void Read(std::int64_t from, const Use& use);

 private:
  void Decode(const std::wstring& file, SoundDecoders decoders, std::promise<bool>& opened);
  // A piece decoded: kept, then held back while enough lies ahead of the reading.
  bool Take(std::span<const std::int16_t> samples, double atSeconds);
  std::int64_t HeldEnd() const;  // with mutex_
  bool Interrupted() const { return stop_ || restartAt_.has_value(); }

  SoundFormat format_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_:
  std::vector<std::int16_t> held_;
  std::int64_t heldFirst_ = 0;  // the frame the first sample held belongs to
  std::int64_t readFrom_ = 0;   // where the player reads now
  std::int64_t skip_ = 0;       // frames the decoder gave from before where it was asked to start
  bool startingRun_ = true;     // no piece yet since the decoding started (again)
  bool complete_ = false;       // decoded to the end from heldFirst_ (or failed)
  std::optional<std::int64_t> restartAt_;
  bool stop_ = false;
  std::thread decoding_;
};

}  // namespace vellumo::win32
