// How fluently a take was said, beside its score: the learner's words a minute against the
// speaker's, where they stopped inside the line longer than the speaker does, and the words they
// said again or started over.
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
  // Where the learner said something again or started over: after this word, voice that none of
  // the line's words accounts for.
  std::vector<std::size_t> repeated;
  friend bool operator==(const TakeFluency&, const TakeFluency&) = default;
};

// A stop between two words this much longer than the speaker's there is a pause.
inline constexpr std::int32_t kPauseMs = 300;
// This much voice between two words is something said that is not in the line.
inline constexpr std::int32_t kExtraVoiceMs = 150;
// Fewer words than this say nothing of a pace.
inline constexpr std::size_t kFewestWordsForPace = 3;

// `rated`: the take's words as RateTakeWords gives them, with the speaker's; `take`: its samples
// (mono, kDecodedSoundRate), where a word said twice shows as two stretches of voice.
TakeFluency FluencyOf(const TakeWords& rated, std::span<const float> take);

// What the learner reads of it: "语速 120 词/分（原声 150） · 停顿 2 次 · 重复 1 次"; the parts
// with nothing to say are left out, "" for none.
std::string FluencyText(const TakeFluency& fluency);

}  // namespace vellumo
