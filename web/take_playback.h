// A learner's take played on the page (Web Audio), beside the recording's <audio>.
#pragma once

#include "lesson/take_player.h"
#include "web/numbered.h"

namespace vellumo::web {

class PageTakePlayer : public TakePlayer, public Numbered<PageTakePlayer> {
 public:
  ~PageTakePlayer() override;
  void playTake(std::vector<float> samples, std::function<void()> finished) override;
  void stopTake() override;

  void OnFinished();

 private:
  std::function<void()> finished_;
};

}  // namespace vellumo::web
