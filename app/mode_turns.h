// The practice modes that take turns (dictation, shadowing): one at a time is on, the one on
// before giving way; while one is on each line plays alone, and when the last goes off the
// learner's own sentence mode comes back.
#pragma once

#include <span>

#include "app/practice_mode.h"
#include "practice/line_practice.h"

namespace vellumo {

class ModeTurns {
 public:
  ModeTurns(LinePractice& practice, std::span<PracticeMode* const> modes)
      : practice_(practice), modes_(modes) {}

  // `mode` on or off. True when one was on before and none is now: playback goes on as the
  // learner's own options say.
  bool Toggle(PracticeMode& mode);
  // A mode went off of itself.
  void Ended();
  // Whether a mode that takes turns is on.
  bool AnyOn() const;
  // The learner's own sentence mode, whatever a mode forces while it is on.
  bool LearnerSentence() const { return AnyOn() ? learnerSentence_ : practice_.SentenceOn(); }

 private:
  static bool TakesTurns(const PracticeMode& mode) { return mode.TurnKey().has_value(); }

  LinePractice& practice_;
  std::span<PracticeMode* const> modes_;
  bool learnerSentence_ = false;  // kept while a mode is on
};

}  // namespace vellumo
