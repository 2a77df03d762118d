#include "practice/take_words.h"

#include <algorithm>
#include <limits>

#include "practice/sound_spelling.h"

namespace vellumo {

std::vector<HeardWord> CaptionWordSpans(const std::vector<CaptionWord>& words,
                                        std::span<const HeardWord> heard) {
  std::vector<HeardWord> spans;
  std::size_t said = 0;
  for (const CaptionWord& word : words) {
    HeardWord span;
    const std::size_t end = said + word.spoken.size();
    if (!word.spoken.empty() && end <= heard.size() &&
        std::all_of(heard.begin() + static_cast<std::ptrdiff_t>(said),
                    heard.begin() + static_cast<std::ptrdiff_t>(end),
                    [](const HeardWord& part) { return part.Found(); })) {
      span.startMs = heard[said].startMs;
      span.endMs = heard[end - 1].endMs;
      span.match = heard[said].match;
    }
    spans.push_back(span);
    said = end;
  }
  return spans;
}

std::size_t WordToHear(const TakeWords& rated, std::optional<std::size_t> current, int step) {
  if (rated.words.empty()) return 0;
  if (!current) return rated.weakest.value_or(0);
  const auto last = static_cast<std::ptrdiff_t>(rated.words.size()) - 1;
  return static_cast<std::size_t>(
      std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(*current) + step, 0, last));
}

namespace {

// How much worse than usual each word fits: its fit less the speaker's for the same word (what
// the word allows), less the median of that over the take's words found (what this voice gets
// from the model). Words not found are left at 0 (they are missing whatever their fit).
std::vector<double> FitBelowUsual(std::span<const HeardWord> take,
                                  std::span<const HeardWord> speaker) {
  std::vector<double> below(take.size(), 0.0);
  std::vector<double> found;
  for (std::size_t i = 0; i < take.size(); ++i) {
    if (!take[i].Found()) continue;
    below[i] = take[i].fit - (i < speaker.size() && speaker[i].Found() ? speaker[i].fit : 0.0);
    found.push_back(below[i]);
  }
  if (found.empty()) return below;
  std::sort(found.begin(), found.end());
  const std::size_t half = found.size() / 2;
  const double median = found.size() % 2 == 1 ? found[half] : (found[half - 1] + found[half]) / 2.0;
  for (std::size_t i = 0; i < take.size(); ++i) {
    if (take[i].Found()) below[i] -= median;
  }
  return below;
}

}  // namespace

TakeWords RateTakeWords(const std::vector<CaptionWord>& words, std::span<const JudgedWord> judged,
                        std::span<const HeardWord> speaker) {
  TakeWords rated;
  std::vector<HeardWord> heard;
  for (const JudgedWord& word : judged) heard.push_back(word.heard);
  const std::vector<HeardWord> takeSpans = CaptionWordSpans(words, heard);
  const std::vector<HeardWord> speakerSpans = CaptionWordSpans(words, speaker);
  const std::vector<double> below = FitBelowUsual(heard, speaker);
  std::vector<double> weakness;  // each caption word's: the lower, the weaker
  std::size_t said = 0;
  double credit = 0;
  for (const CaptionWord& word : words) {
    RatedWord rating;
    rating.at = word.at;
    rating.size = word.size;
    // A word said as several ("21": twenty one) is as good as its weakest part.
    double match = 1.0;
    double worst = 0.0;
    bool found = !word.spoken.empty();
    bool unclear = false;
    for (std::size_t i = said; i < said + word.spoken.size(); ++i) {
      if (i >= heard.size() || !heard[i].Found()) {
        found = false;
        break;
      }
      match = std::min(match, heard[i].match);
      worst = std::min(worst, below[i]);
      // Something else fits better and the word fits worse than usual; or one of its usual
      // slips fits it far better than the word as it should sound (the engine's price for a slip
      // is that evidence).
      unclear = unclear || (judged[i].otherFits && below[i] < kUnclearBelowUsualFit) ||
                judged[i].slip.Some();
      if (!rating.slip.Some()) rating.slip = judged[i].slip;
    }
    if (said < judged.size()) rating.sounds = judged[said].sounds;
    const std::size_t index = rated.words.size();
    if (found) rating.take = takeSpans[index];
    if (index < speakerSpans.size()) rating.speaker = speakerSpans[index];
    said += word.spoken.size();
    if (!found) match = 0;
    if (!found) rating.slip = {};
    rating.kind = !found    ? RatedWord::Kind::kMissing
                  : unclear ? RatedWord::Kind::kUnclear
                            : RatedWord::Kind::kSaid;
    rating.credit = std::min(1.0, match / kFullCreditMatch);
    credit += rating.credit;
    // A word missed is weaker than any word heard.
    weakness.push_back(found ? worst : -std::numeric_limits<double>::infinity());
    rated.words.push_back(rating);
  }
  if (rated.words.empty()) return rated;
  rated.score = static_cast<int>(credit * 100.0 / static_cast<double>(rated.words.size()) + 0.5);
  for (std::size_t i = 0; i < rated.words.size(); ++i) {
    if (rated.words[i].kind == RatedWord::Kind::kSaid) continue;
    if (!rated.weakest || weakness[i] < weakness[*rated.weakest]) rated.weakest = i;
  }
  return rated;
}

std::string WeakestWordText(const TakeWords& rated, std::string_view caption) {
  if (!rated.weakest) return {};
  const RatedWord& word = rated.words[*rated.weakest];
  std::string text = (word.kind == RatedWord::Kind::kMissing ? "漏了：" : "没听清：") +
                     std::string(caption.substr(std::min(word.at, caption.size()), word.size));
  const std::string spelling = PhoneticSpelling(word.sounds, word.slip.at);
  if (!spelling.empty()) text += " " + spelling;
  const std::string slip = SlipText(word.sounds, word.slip);
  if (!slip.empty()) text += " · " + slip;
  return text;
}

}  // namespace vellumo
