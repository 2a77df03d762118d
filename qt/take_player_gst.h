// Playing a take back on Linux: the samples pushed whole into a GStreamer pipeline of their own
// (appsrc to the default sound output), its end reported on the GUI thread.
#pragma once

#include <QObject>

#include <gst/gst.h>

#include "lesson/take_player.h"

namespace vellumo::qt {

class GstTakePlayer : public TakePlayer {
 public:
  GstTakePlayer() = default;
  ~GstTakePlayer() override;
  GstTakePlayer(const GstTakePlayer&) = delete;
  GstTakePlayer& operator=(const GstTakePlayer&) = delete;

  void playTake(std::vector<float> samples, std::function<void()> finished) override;
  void stopTake() override;

 private:
  QObject context_;
  GstElement* pipeline_ = nullptr;
  std::uint64_t plays_ = 0;  // counts takes played: the end of an earlier one is late
};

}  // namespace vellumo::qt
