/*
 * Reduces decoded sound to the lowest and highest sample of each step, finds quiet moments in the
 * result and stores it as bytes. EnvelopeBuilder accepts pieces of any length: a half-filled step
 * is carried from one Add to the next, and Finish closes it and moves the envelope out, so Finish
 * comes last. The byte form is the magic line, a four-byte step count, then low and high of each
 * step, low byte first on any machine.
 */
#include "practice/sound_envelope.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vellumo {
namespace {

constexpr std::string_view kMagic = "VELLUMO-ENVELOPE-1\n";
// A cache file beyond this many steps (about 30 hours) is not ours.
constexpr std::uint32_t kMostSteps = 10'000'000;

std::int16_t ToSample(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0F, 1.0F) * 32767.0F));
}

void PutLe16(std::string& out, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  out.push_back(static_cast<char>(bits & 0xFF));
  out.push_back(static_cast<char>(bits >> 8));
}

std::int16_t GetLe16(const char* at) {
  // Where char is signed, a byte such as 0xFE would widen to a negative number and overwrite the
  // upper byte.
  const auto bits = static_cast<std::uint16_t>(static_cast<unsigned char>(at[0]) |
                                               (static_cast<unsigned char>(at[1]) << 8));
  return static_cast<std::int16_t>(bits);
}

}  // namespace

void EnvelopeBuilder::Add(std::span<const float> samples) {
  for (const float sample : samples) {
    // The first sample sets both ends; starting from 0 would widen a step that lies wholly above
    // or below zero.
    if (inStep_ == 0) {
      low_ = sample;
      high_ = sample;
    } else {
      low_ = std::min(low_, sample);
      high_ = std::max(high_, sample);
    }
    if (++inStep_ == kSamplesPerStep) {
      envelope_.low.push_back(ToSample(low_));
      envelope_.high.push_back(ToSample(high_));
      inStep_ = 0;
    }
  }
}

// Counts the open step too, rounded down to a millisecond: at 16 kHz, three full steps and 80
// samples make 35 ms.
std::int64_t EnvelopeBuilder::AddedMs() const {
  return static_cast<std::int64_t>(envelope_.Steps()) * kEnvelopeStepMs +
         inStep_ * 1000 / kDecodedSoundRate;
}

SoundEnvelope EnvelopeBuilder::Finish() {
  if (inStep_ > 0) {
    envelope_.low.push_back(ToSample(low_));
    envelope_.high.push_back(ToSample(high_));
    inStep_ = 0;
  }
  return std::move(envelope_);
}

std::int32_t QuietestNear(const SoundEnvelope& envelope, std::int32_t ms, std::int32_t reachMs) {
  const std::int64_t steps = static_cast<std::int64_t>(envelope.Steps());
  const std::int64_t at = ms / kEnvelopeStepMs;
  // The test of `ms` itself is needed because division rounds towards zero: -5 would land in step
  // 0.
  if (ms < 0 || at >= steps) return ms;
  const std::int64_t reach = std::max(0, reachMs) / kEnvelopeStepMs;
  std::int64_t best = at;
  // Walks outwards, the earlier side first, and moves only to a strictly quieter step, so among
  // equals the nearest wins, then the earlier.
  for (std::int64_t distance = 1; distance <= reach; ++distance) {
    for (const std::int64_t step : {at - distance, at + distance}) {
      if (step < 0 || step >= steps) continue;
      if (envelope.Level(static_cast<std::size_t>(step)) <
          envelope.Level(static_cast<std::size_t>(best))) {
        best = step;
      }
    }
  }
  // Step 120 gives 1205 ms; even with no reach, 1234 becomes 1235.
  return static_cast<std::int32_t>(best * kEnvelopeStepMs + kEnvelopeStepMs / 2);
}

std::string EnvelopeBytes(const SoundEnvelope& envelope) {
  std::string out(kMagic);
  const auto steps = static_cast<std::uint32_t>(envelope.Steps());
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<char>((steps >> shift) & 0xFF));
  out.reserve(out.size() + 4 * std::size_t{steps});
  for (std::size_t i = 0; i < envelope.Steps(); ++i) {
    PutLe16(out, envelope.low[i]);
    PutLe16(out, envelope.high[i]);
  }
  return out;
}

std::optional<SoundEnvelope> EnvelopeFromBytes(std::string_view bytes) {
  if (!bytes.starts_with(kMagic) || bytes.size() < kMagic.size() + 4) return std::nullopt;
  std::uint32_t steps = 0;
  for (int i = 0; i < 4; ++i) {
    steps |= std::uint32_t{static_cast<unsigned char>(bytes[kMagic.size() + i])} << (8 * i);
  }
  const std::string_view pairs = bytes.substr(kMagic.size() + 4);
  // The count is checked before anything is allocated for it, and the size must match exactly, so
  // bytes missing or left over at the end are refused.
  if (steps > kMostSteps || pairs.size() != 4 * std::size_t{steps}) return std::nullopt;
  SoundEnvelope envelope;
  envelope.low.resize(steps);
  envelope.high.resize(steps);
  for (std::size_t i = 0; i < steps; ++i) {
    envelope.low[i] = GetLe16(pairs.data() + 4 * i);
    envelope.high[i] = GetLe16(pairs.data() + 4 * i + 2);
  }
  return envelope;
}

}  // namespace vellumo
