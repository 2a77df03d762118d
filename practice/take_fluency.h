// How fluently a take was said, beside its score: the learner's words a minute against the
// speaker's, and where they stopped inside the line longer than the speaker does. (A word said
// twice is not told: the aligner takes it into the word's own span or leaves it between two words
// as it leaves breaths and noise, and neither the span's length nor the voice there tells them
// apart.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "practice/take_words.h"

namespace vellumo {

struct TakeFluency {
  // Over the spoken stretch, first word's start to last word's end; 0 where too few words were
  // found to tell.
  int wordsPerMinute = 0;
  int speakerWordsPerMinute = 0;
  struct Pause {
    std::size_t after = 0;  // the word it follows
    std::int32_t ms = 0;
    friend bool operator==(const Pause&, const Pause&) = default;
  };
  std::vector<Pause> pauses;
  friend bool operator==(const TakeFluency&, const TakeFluency&) = default;
};

// A stop between two words this much longer than the speaker's there is a pause.
inline constexpr std::int32_t kPauseMs = 300;
// Fewer words than this say nothing of a pace.
inline constexpr std::size_t kFewestWordsForPace = 3;

// `rated`: the take's words as RateTakeWords gives them, with the speaker's; `take`: its samples
// (mono, kDecodedSoundRate), where a stop is told by the silence in it.
TakeFluency FluencyOf(const TakeWords& rated, std::span<const float> take);

// What the learner reads of it: "语速 120 词/分（原声 150） · 停顿 2 次"; the parts
// with nothing to say are left out, "" for none.
std::string FluencyText(const TakeFluency& fluency);

}  // namespace vellumo
