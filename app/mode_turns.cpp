/*
 * Lets the modes with a turn key take over from one another, and puts the learner's sentence mode
 * back once none is on.
 */
#include "app/mode_turns.h"

namespace vellumo {

bool ModeTurns::AnyOn() const {
  for (const PracticeMode* mode : modes_) {
    if (TakesTurns(*mode) && mode->On()) return true;
  }
  return false;
}

bool ModeTurns::Toggle(PracticeMode& mode) {
  const bool wasOn = AnyOn();
  for (PracticeMode* other : modes_) {
    if (other != &mode && TakesTurns(*other) && other->On()) other->Toggle();
  }
  // The line plays alone before the mode asks for it.
  if (!wasOn) {
    // Kept only when no mode was on: on a change from mode to mode this would read the forced
    // setting.
    learnerSentence_ = practice_.SentenceOn();
    practice_.SetSentence(true);
  }
  mode.Toggle();
  if (AnyOn()) return false;
  practice_.SetSentence(learnerSentence_);
  return wasOn;
}

void ModeTurns::Ended() {
  if (!AnyOn()) practice_.SetSentence(learnerSentence_);
}

}  // namespace vellumo
