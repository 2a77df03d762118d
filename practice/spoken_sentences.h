// Where a recording's sentences are, found from its pauses: a learner's recording without a lesson
// text gets a line for each sentence, so every practice mode works on it.
#pragma once

#include <cstdint>
#include <vector>

#include "practice/sound_envelope.h"

namespace vellumo {

struct SpokenSentence {
  std::int32_t startMs = 0;
  std::int32_t endMs = 0;

  friend bool operator==(const SpokenSentence&, const SpokenSentence&) = default;
};

// What counts as a pause between sentences and as a sentence. The defaults are measured on spoken
// lessons of known sentence starts (several voices, speeds, pause lengths and noise levels): a
// pause inside a sentence (a comma, a breath) rarely reaches 250 ms, and a pause between a
// textbook's sentences rarely falls short of it; a sound shorter than 200 ms is a click or a
// cough, not a sentence, since even "Yes." takes longer.
struct PauseRule {
  int shortestPauseMs = 250;
  int shortestSentenceMs = 200;
};

// The sentences, in time order, from the loudness of the recording: a step is speech when it is
// louder than a threshold set between the recording's own quiet and loud levels (so a recording
// with background noise, or a quiet one, is judged on its own terms); speech with pauses shorter
// than the rule's joins into one sentence. A sentence starts where its sound rises out of the
// quiet, a little before it crosses the threshold. Empty for silence.
std::vector<SpokenSentence> FindSpokenSentences(const SoundEnvelope& envelope,
                                                const PauseRule& rule = {});

}  // namespace vellumo
