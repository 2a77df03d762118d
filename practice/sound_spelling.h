// A word's sounds as a learner reads them: its phonetic spelling (IPA) with the sound that went
// wrong marked, and a line saying what was heard instead ("th 说成了 s").
#pragma once

#include <string>
#include <string_view>

#include "lesson/speech_engine.h"

namespace vellumo {

// "/θɪŋk/" for "TH IH NG K" (ARPAbet phones separated by blanks); the sound at `marked` in
// brackets ("/[θ]ɪŋk/"), and with `marked` past the last sound, "[ə]" after them all for a vowel
// added; "" for no sounds.
std::string PhoneticSpelling(std::string_view sounds, int marked = -1);

// What was heard for the slipped sound of `sounds`: "th 说成了 s", "漏了词尾的 k", "词尾多了 ə";
// "" for none.
std::string SlipText(std::string_view sounds, const SoundSlip& slip);

}  // namespace vellumo
