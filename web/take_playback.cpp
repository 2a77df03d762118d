/*
 * Has the page play a take and runs the caller's callback at most once, when the page reports the
 * end; stopTake drops the callback, so a stopped take reports nothing.
 */
#include "web/take_playback.h"

#include "web/practice_bridge.h"

namespace vellumo::web {

PageTakePlayer::~PageTakePlayer() {
  stopTake();
}

void PageTakePlayer::playTake(std::vector<float> samples, std::function<void()> finished) {
  finished_ = std::move(finished);
  PlayTake(Number(), samples);
}

void PageTakePlayer::stopTake() {
  finished_ = nullptr;
  StopTake(Number());
}

void PageTakePlayer::OnFinished() {
  // Moved out first, as the callback may start another take and set finished_ anew.
  const std::function<void()> finished = std::move(finished_);
  finished_ = nullptr;
  if (finished) finished();
}

}  // namespace vellumo::web
