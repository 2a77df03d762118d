// What shadowing's strip draws, worked out from the sound: the speaker's line across the strip's
// columns, and the learner's take under it, each column of the take from the frames that met the
// speaker's column, so that the same words stand one under the other.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lesson/shadowing_view.h"
#include "practice/speech_features.h"

namespace vellumo {

// `samples` (kDecodedSoundRate) and their `frames` (SpeechFrames of them) across `columns`.
ShadowRow SpeakerRow(std::span<const float> samples, std::span<const SpeechFrame> frames,
                     int columns);

// The take's row under the speaker's: `takeFrameOf` gives, for each of the speaker's
// `speakerFrames` frames, the take's frame it met (-1 for none).
ShadowRow AlignedTakeRow(std::span<const float> takeSamples,
                         std::span<const SpeechFrame> takeFrames, std::span<const int> takeFrameOf,
                         int columns);

// The columns of the take's row each of `words` (where they lie in the take, and their colours)
// was said in; a word said in no column the speaker's row shows has none.
struct TakeWordSpan {
  std::int32_t startMs = 0;
  std::int32_t endMs = 0;
  Colour colour = 0;
};
std::vector<ShadowWordMark> TakeWordMarks(std::span<const int> takeFrameOf,
                                          std::span<const TakeWordSpan> words, int columns);

// How loud a piece of sound is, 0 (-60 dBFS or less) to 100 (full scale).
int LevelOf(std::span<const float> piece);

}  // namespace vellumo
