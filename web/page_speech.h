// The speech engine on the page: the desktop's, in a module of its own that the page fetches with
// its model once the lesson is shown (the browser then keeps both for offline use). Until they are
// there the tools do without words.
#pragma once

#include "lesson/speech_engine.h"

namespace vellumo::web {

class PageSpeechEngine : public SpeechEngine {
 public:
  std::unique_ptr<WordAligner> NewAligner() override;
  std::unique_ptr<WordAligner> NewTakeAligner() override;
  bool Ready() const override { return ready_; }
  // The engine's module and its model are loaded.
  void Arrived() { ready_ = true; }

 private:
  std::unique_ptr<WordAligner> NewAlignerFor(bool takes);
  bool ready_ = false;
};

}  // namespace vellumo::web
