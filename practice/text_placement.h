// Putting a plain text's lines (one sentence a line, no times) on a recording's sentences found
// from its pauses. The counts rarely agree: a pause inside a long sentence splits it, and two short
// sentences spoken in one breath make one. Lines and sentences are matched by how long each
// sentence lasts against how long each line is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "practice/sound_envelope.h"
#include "practice/spoken_sentences.h"

namespace vellumo {

// The start of each of the text's lines, in milliseconds, given each line's length (its characters,
// which is how long it takes to say) and the recording's sentences in time order. Each line takes
// one sentence, a run of sentences merged (when the line is longer than one), or a share of one
// sentence (when several lines were spoken without a pause, each taking the part its length
// gives); the matching that makes the durations agree best with the lengths, in order, wins.
// Without sentences, every line starts at 0.
std::vector<std::int32_t> PlaceTextLines(std::span<const SpokenSentence> sentences,
                                         std::span<const std::size_t> lineLengths);

}  // namespace vellumo

namespace vellumo {

// The text's lines placed on a recording: its sentences found from its pauses, with a shorter
// pause taken as the end of a sentence where the usual one finds fewer sentences than the text has
// lines (a speaker who barely pauses between them), then the lines placed on them.
std::vector<std::int32_t> PlaceTextOnRecording(const SoundEnvelope& envelope,
                                               std::span<const std::size_t> lineLengths);

}  // namespace vellumo
