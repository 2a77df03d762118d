// The microphone on Linux: GStreamer's default source (autoaudiosrc), made one channel at the
// core's rate and pulled from an appsink on a thread of its own; each piece reaches the program on
// the GUI thread. A source that cannot be opened, fails, or gives no sound at all for a while is
// said once.
#pragma once

#include <QObject>

#include <atomic>
#include <memory>

#include "lesson/microphone.h"
#include "qt/gui_thread.h"

namespace vellumo::qt {

class GstMicrophone : public Microphone {
 public:
  GstMicrophone() = default;
  ~GstMicrophone() override;
  GstMicrophone(const GstMicrophone&) = delete;
  GstMicrophone& operator=(const GstMicrophone&) = delete;

  void startListening(std::function<void(std::span<const float>)> heard,
                      std::function<void(const std::string&)> failed) override;
  void stopListening() override;

  // How long a source may give no samples at all before it counts as none.
  static constexpr int kFirstSoundWithinMs = 3000;

 private:
  struct Job {
    std::atomic<bool> stopped{false};
  };
  QObject context_;
  std::shared_ptr<Job> job_;
  WorkerThreads workers_;
};

}  // namespace vellumo::qt
