#include "practice/take_fluency.h"

#include <algorithm>
#include <cmath>

#include "lesson/sound_decoder.h"

namespace vellumo {
namespace {

constexpr int kFrameMs = 10;
constexpr std::size_t kFrameSamples = kDecodedSoundRate / 1000 * kFrameMs;

// Whether each 10 ms of the take has voice in it: within 35 dB of its loudest, 12 dB above the
// room's own sound (its quietest tenth) and above -55 dBFS.
std::vector<bool> VoicedFrames(std::span<const float> take) {
  std::vector<double> levels;
  for (std::size_t at = 0; at + kFrameSamples <= take.size(); at += kFrameSamples) {
    double energy = 0;
    for (std::size_t i = at; i < at + kFrameSamples; ++i) energy += take[i] * take[i];
    levels.push_back(10 * std::log10(std::max(energy / kFrameSamples, 1e-12)));
  }
  if (levels.empty()) return {};
  std::vector<double> sorted = levels;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 10, sorted.end());
  const double floor = sorted[sorted.size() / 10];
  const double loudest = *std::max_element(levels.begin(), levels.end());
  const double threshold = std::max({loudest - 35, floor + 12, -55.0});
  std::vector<bool> voiced;
  voiced.reserve(levels.size());
  for (const double level : levels) voiced.push_back(level > threshold);
  return voiced;
}

// The longest run of frames from `fromMs` to `toMs` without voice, in ms.
std::int32_t LongestQuietMs(const std::vector<bool>& voiced, std::int32_t fromMs,
                            std::int32_t toMs) {
  const auto from = static_cast<std::size_t>(std::max(0, fromMs) / kFrameMs);
  const auto to = std::min(voiced.size(), static_cast<std::size_t>(std::max(0, toMs) / kFrameMs));
  std::int32_t longest = 0;
  std::int32_t run = 0;
  for (std::size_t i = from; i < to; ++i) {
    run = voiced[i] ? 0 : run + kFrameMs;
    longest = std::max(longest, run);
  }
  return longest;
}

// Caption words from the first found to the last, over the time between them.
int WordsPerMinute(const std::vector<RatedWord>& words, HeardWord RatedWord::*where) {
  const auto found = [&](const RatedWord& word) { return (word.*where).Found(); };
  const auto first = std::find_if(words.begin(), words.end(), found);
  if (first == words.end()) return 0;
  const auto last = std::find_if(words.rbegin(), words.rend(), found);
  const auto count = static_cast<std::size_t>(last.base() - first);
  const std::int32_t ms = ((*last).*where).endMs - ((*first).*where).startMs;
  if (count < kFewestWordsForPace || ms <= 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(count) * 60000.0 / ms));
}

// The speaker's longest stop from word `from` to word `to`, over the words between as well (a
// word the learner passed over is one the speaker said there).
std::int32_t LongestSpeakerStopMs(const std::vector<RatedWord>& words, std::size_t from,
                                  std::size_t to) {
  std::int32_t longest = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (words[i].speaker.Found() && words[i + 1].speaker.Found())
      longest = std::max(longest, words[i + 1].speaker.startMs - words[i].speaker.endMs);
  }
  return longest;
}

}  // namespace

TakeFluency FluencyOf(const TakeWords& rated, std::span<const float> take) {
  TakeFluency fluency;
  const std::vector<RatedWord>& words = rated.words;
  fluency.wordsPerMinute = WordsPerMinute(words, &RatedWord::take);
  fluency.speakerWordsPerMinute = WordsPerMinute(words, &RatedWord::speaker);
  const std::vector<bool> voiced = VoicedFrames(take);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!words[i].take.Found()) continue;
    std::size_t next = i + 1;
    while (next < words.size() && !words[next].take.Found()) ++next;
    if (next == words.size()) break;
    const std::int32_t from = words[i].take.endMs;
    const std::int32_t to = words[next].take.startMs;
    const std::int32_t speakerGap = LongestSpeakerStopMs(words, i, next);
    const std::int32_t quiet = LongestQuietMs(voiced, from, to);
    if (quiet - speakerGap >= kPauseMs) fluency.pauses.push_back({i, quiet});
  }
  return fluency;
}

std::string FluencyText(const TakeFluency& fluency) {
  std::vector<std::string> parts;
  if (fluency.wordsPerMinute > 0) {
    std::string pace = "语速 " + std::to_string(fluency.wordsPerMinute) + " 词/分";
    if (fluency.speakerWordsPerMinute > 0)
      pace += "（原声 " + std::to_string(fluency.speakerWordsPerMinute) + "）";
    parts.push_back(pace);
  }
  if (!fluency.pauses.empty())
    parts.push_back("停顿 " + std::to_string(fluency.pauses.size()) + " 次");
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " · ") + part;
  return text;
}

}  // namespace vellumo
