// Playing a recording: a GStreamer playbin that plays audio only, with a time stretcher in its path
// so that a slower or faster rate keeps the voice's pitch. Its messages come from GStreamer's
// threads and are handled on the GUI thread. File names are bytes, as the file system gives them: a
// GBK name reaches the file unchanged.
#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "qt/gstreamer_lead_in.h"

using GstMessage = struct _GstMessage;

namespace vellumo::qt {

class AudioPlayback : public QObject {
 public:
  enum class State { kStopped, kPaused, kPlaying };

  // `sink` is a GStreamer description of where the sound goes ("" for the system's audio output);
  // a test gives a file writer to hear what came out.
  explicit AudioPlayback(std::string sink = {});
  ~AudioPlayback() override;
  AudioPlayback(const AudioPlayback&) = delete;
  AudioPlayback& operator=(const AudioPlayback&) = delete;

  // Drops what was open and opens the recording at `path`, an absolute host path.
  void Open(const std::string& path);
  bool HasSource() const { return !uri_.empty(); }
  bool Failed() const { return failed_; }

  void Play();
  void Pause();
  void Stop();  // paused at the start
  // What was asked last: a request shows at once, as a player's buttons do.
  State PlayState() const { return state_; }

  // Milliseconds of the recording's true timeline, which starts where its encoder's input did.
  std::int64_t Position() const;
  std::int64_t Duration() const { return durationMs_; }
  void SetPosition(std::int64_t ms);
  // Media time per second of real time; the pitch stays.
  double Rate() const { return rate_; }
  void SetRate(double rate);
  void SetVolume(double volume);  // 0 to 1

  // Called on the GUI thread.
  std::function<void()> onOpened;          // the recording is open and ready
  std::function<void()> onLoading;         // a recording is being opened
  std::function<void(State)> onPlayState;  // playing, paused, or stopped (at the end or failed)
  std::function<void(std::int64_t)> onDuration;

 private:
  void MakePipeline();
  static int OnBusMessage(void* bus, GstMessage* message, void* self);
  void Handle(GstMessage* message);
  void Prerolled();
  void QueryDuration();
  // Seeks to `ms` at the current rate once the pipeline can, now if it can.
  void SeekTo(std::int64_t ms);
  void ReportState(State state);

  std::string sink_;
  GstElement* playbin_ = nullptr;
  std::unique_ptr<GstreamerLeadIn> leadIn_;  // what the pipeline gives before the timeline starts
  std::string uri_;
  State state_ = State::kStopped;
  bool prerolled_ = false;
  bool failed_ = false;
  bool atEnd_ = false;
  double rate_ = 1.0;
  double volume_ = 1.0;
  std::int64_t durationMs_ = 0;
  mutable std::int64_t lastPositionMs_ = 0;  // the last position the pipeline answered
  std::int64_t pendingSeekMs_ = -1;  // asked before the pipeline could seek, or still under way
  // Counts the recordings opened: messages posted for an earlier one are passed over.
  std::atomic<std::uint64_t> generation_{0};
};

}  // namespace vellumo::qt
