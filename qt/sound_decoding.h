// Decoding a recording's sound for the core with GStreamer: uridecodebin into one channel at the
// core's rate, pulled from an appsink on a thread of the decoding's own, so that an hour of sound
// is decoded while the window answers.
#pragma once

#include <QObject>

#include <atomic>
#include <memory>

#include "lesson/sound_decoder.h"
#include "qt/gui_thread.h"

namespace vellumo::qt {

class GstSoundDecoder : public SoundDecoder {
 public:
  GstSoundDecoder() = default;
  ~GstSoundDecoder() override;
  GstSoundDecoder(const GstSoundDecoder&) = delete;
  GstSoundDecoder& operator=(const GstSoundDecoder&) = delete;

  void decodeSound(std::string_view path, std::function<void(std::span<const float>)> take,
                   std::function<void(double)> progress,
                   std::function<void(bool)> finished) override;
  void stopDecoding() override;

 private:
  struct Job {
    std::atomic<bool> stopped{false};
  };
  QObject context_;  // GUI-thread calls are queued to it, and dropped with it
  std::shared_ptr<Job> job_;
  WorkerThreads workers_;  // joined before the context goes
};

}  // namespace vellumo::qt
