// Shadowing's microphone on the page: the browser's (getUserMedia), heard through an audio
// worklet at the decoder's rate in one channel. The learner is asked the first time a take
// starts, never before shadowing is on.
#pragma once

#include "lesson/microphone.h"
#include "web/numbered.h"

namespace vellumo::web {

class PageMicrophone : public Microphone, public Numbered<PageMicrophone> {
 public:
  ~PageMicrophone() override;
  void startListening(std::function<void(std::span<const float>)> heard,
                      std::function<void(const std::string&)> failed) override;
  void stopListening() override;

  void OnHeard(std::span<const float> samples);
  void OnFailed(const std::string& what);

 private:
  std::function<void(std::span<const float>)> heard_;
  std::function<void(const std::string&)> failed_;
};

}  // namespace vellumo::web
