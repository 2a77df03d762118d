// The ways Mandarin-speaking learners are known to change an English word's sounds, each a way
// the judging search may hear the word said: θ and ð said as s, f, z or d; v as w; l and n, r and
// l confused; a final consonant left out, or a vowel added after it; long and short vowels
// swapped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lesson/speech_engine.h"

namespace vellumo {

struct SlippedWord {
  SoundSlip slip;
  std::string sounds;  // the word's sounds with the slip ("S IH NG K")
};

// Each slip that can befall `sounds` (ARPAbet phones separated by blanks), once each.
std::vector<SlippedWord> SlipsOf(std::string_view sounds);

}  // namespace vellumo
