#include "practice/word_alignment.h"

#include <algorithm>

#include "lesson/sound_decoder.h"

namespace vellumo {
namespace {

constexpr std::int64_t SampleOfMs(std::int64_t ms) {
  return ms * kDecodedSoundRate / 1000;
}
constexpr std::int32_t MsOfSample(std::int64_t sample) {
  return static_cast<std::int32_t>(sample * 1000 / kDecodedSoundRate);
}

// `heard`, found in sound that started at `offsetMs` of the recording, in the recording's times.
void ShiftWords(std::vector<HeardWord>& heard, std::int32_t offsetMs) {
  for (HeardWord& word : heard) {
    if (!word.Found()) continue;
    word.startMs += offsetMs;
    word.endMs += offsetMs;
  }
}

}  // namespace

std::span<const float> SoundWindow::Between(std::int64_t from, std::int64_t to) const {
  from = std::clamp(from, first_, EndSample());
  to = std::clamp(to, from, EndSample());
  return std::span<const float>(samples_).subspan(static_cast<std::size_t>(from - first_),
                                                  static_cast<std::size_t>(to - from));
}

void SoundWindow::DropBefore(std::int64_t sample) {
  if (sample <= first_) return;
  const auto drop = static_cast<std::size_t>(std::min(sample, EndSample()) - first_);
  samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(drop));
  first_ += static_cast<std::int64_t>(drop);
}

TimedLineWords::TimedLineWords(WordAligner& aligner, std::vector<Line> lines, bool moreLines)
    : aligner_(aligner), lines_(std::move(lines)), moreLines_(moreLines), words_(lines_.size()) {}

std::int32_t TimedLineWords::EndMs(std::size_t line) const {
  const std::int32_t longest = lines_[line].fromMs + kLongestLineMs;
  std::int32_t end = longest;  // the last line, in a recording that goes on and on
  if (lines_[line].toMs >= 0) {
    end = lines_[line].toMs;
  } else if (line + 1 < lines_.size()) {
    end = lines_[line + 1].fromMs;
  } else if (moreLines_) {
    return -2;
  }
  return std::min(end, longest);
}

bool TimedLineWords::FollowsOn(std::size_t line) const {
  return line + 1 < lines_.size() && EndMs(line) == lines_[line + 1].fromMs;
}

std::int64_t TimedLineWords::ContextEndSample(std::size_t line) const {
  if (line + 1 >= lines_.size() && moreLines_) return -2;
  const std::int32_t endMs = FollowsOn(line) ? EndMs(line + 1) : EndMs(line);
  return endMs < 0 ? endMs : SampleOfMs(endMs);
}

void TimedLineWords::Add(std::span<const float> samples) {
  window_.Add(samples);
  AlignReady(false);
}

void TimedLineWords::AddLines(std::vector<Line> lines) {
  for (Line& line : lines) lines_.push_back(std::move(line));
  words_.resize(lines_.size());
  AlignReady(false);
}

void TimedLineWords::NoMoreLines() {
  moreLines_ = false;
  AlignReady(false);
}

void TimedLineWords::Finish() {
  moreLines_ = false;
  AlignReady(true);
  window_ = SoundWindow();
}

void TimedLineWords::AlignReady(bool recordingEnded) {
  while (next_ < lines_.size()) {
    std::int64_t end = ContextEndSample(next_);
    if (end == -2) return;
    if (end > window_.EndSample()) {
      if (!recordingEnded) return;
      end = window_.EndSample();
    }
    AlignLine(next_, end);
    ++next_;
    // What no line left needs is let go.
    window_.DropBefore(SampleOfMs(lines_[next_ - 1].fromMs));
  }
}

void TimedLineWords::AlignLine(std::size_t line, std::int64_t endSample) {
  if (lines_[line].words.empty()) return;
  // The line is looked for with the lines either side of it that it runs into: their words take
  // the sound of theirs that the line's times let in (a time set early or late, no pause between
  // them). Sound between lines that are not looked for (a translation read aloud) is left out.
  const std::size_t first = line > 0 && FollowsOn(line - 1) ? line - 1 : line;
  const std::size_t last = FollowsOn(line) ? line + 1 : line;
  std::vector<std::string> words;
  std::size_t lineAt = 0;
  for (std::size_t i = first; i <= last; ++i) {
    if (i == line) lineAt = words.size();
    words.insert(words.end(), lines_[i].words.begin(), lines_[i].words.end());
  }
  const std::int32_t fromMs = std::max(0, lines_[first].fromMs);
  const std::span<const float> sound = window_.Between(SampleOfMs(fromMs), endSample);
  std::vector<HeardWord> heard = aligner_.Align(sound, words, AlignmentEnd::kLastWord);
  ShiftWords(heard, fromMs);
  const auto begin = heard.begin() + static_cast<std::ptrdiff_t>(lineAt);
  words_[line].assign(begin, begin + static_cast<std::ptrdiff_t>(lines_[line].words.size()));
}

TextWords::TextWords(WordAligner& aligner, std::vector<std::vector<std::string>> lines)
    : aligner_(aligner), lineWords_(std::move(lines)), lines_(aligner, {}, true) {
  for (const std::vector<std::string>& line : lineWords_) {
    words_.insert(words_.end(), line.begin(), line.end());
    wordsPerLine_.push_back(line.size());
  }
  heard_.resize(words_.size());
}

void TextWords::Add(std::span<const float> samples) {
  window_.Add(samples);
  lines_.Add(samples);
  while (next_ < words_.size() && window_.EndSample() >= from_ + SampleOfMs(kStretchMs)) {
    AlignStretch(false);
  }
}

void TextWords::Finish() {
  // What is left is the end of the recording: the words left are all in it.
  if (next_ < words_.size()) AlignStretch(true);
  PlaceLinesFollowed(true);
  lines_.Finish();
  window_ = SoundWindow();
  lineHeard_.assign(lineWords_.size(), {});
  for (std::size_t i = 0; i < closely_.size(); ++i) {
    lineHeard_[closely_[i]] = lines_.Words()[i];
    // Looked at closely, the first word found says best where the line starts.
    const auto first = std::find_if(lines_.Words()[i].begin(), lines_.Words()[i].end(),
                                    [](const HeardWord& word) { return word.Found(); });
    if (first != lines_.Words()[i].end()) starts_[closely_[i]] = first->startMs;
  }
  // A line without words starts with the one before it.
  for (std::size_t line = 1; line < starts_.size(); ++line) {
    if (lineWords_[line].empty()) starts_[line] = starts_[line - 1];
  }
}

void TextWords::AlignStretch(bool last) {
  const std::int64_t to = last ? window_.EndSample() : from_ + SampleOfMs(kStretchMs);
  const std::int32_t fromMs = MsOfSample(from_);
  // A stretch holds at most as many words as a fast speaker says in it (six a second).
  const std::size_t most =
      last ? words_.size() - next_
           : std::min<std::size_t>(words_.size() - next_, kStretchMs * 6 / 1000);
  const std::span<const std::string> words = std::span(words_).subspan(next_, most);
  std::vector<HeardWord> heard = aligner_.Align(
      window_.Between(from_, to), words, last ? AlignmentEnd::kLastWord : AlignmentEnd::kAnyWord);
  ShiftWords(heard, fromMs);
  // Only the words that end well before the stretch does are sure; the stretch after starts where
  // the last of them ends.
  const std::int32_t sureUntilMs = last ? MsOfSample(to) : MsOfSample(to) - kUnsureEndMs;
  std::size_t taken = 0;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    if (heard[i].Found() && heard[i].endMs <= sureUntilMs) taken = i + 1;
  }
  if (last) taken = heard.size();
  for (std::size_t i = 0; i < taken; ++i) heard_[next_ + i] = heard[i];
  next_ += taken;
  std::int64_t nextFrom = to - SampleOfMs(kUnsureEndMs);  // nothing sure: music, a long pause
  for (std::size_t i = taken; i-- > 0;) {
    if (heard[i].Found()) {
      nextFrom = SampleOfMs(heard[i].endMs);
      break;
    }
  }
  from_ = std::max(nextFrom, from_ + 1);
  window_.DropBefore(from_);
  PlaceLinesFollowed(false);
}

void TextWords::PlaceLinesFollowed(bool all) {
  // The lines all of whose words were followed, up to the last with a word found (a line with
  // none gets its start from the lines either side of it).
  std::size_t lines = 0;
  std::size_t placeable = 0;
  for (std::size_t words = 0; lines < wordsPerLine_.size(); ++lines) {
    if (words + wordsPerLine_[lines] > next_) break;
    for (std::size_t i = words; i < words + wordsPerLine_[lines]; ++i) {
      if (heard_[i].Found()) placeable = lines + 1;
    }
    words += wordsPerLine_[lines];
  }
  if (all) placeable = wordsPerLine_.size();
  if (placeable <= starts_.size()) return;
  const std::vector<std::int32_t> starts =
      LineStartsOfWords(heard_, std::span(wordsPerLine_).first(placeable));
  // Lines without words (a translation) are not looked for: the line before them runs on to
  // the next line with words.
  std::vector<TimedLineWords::Line> placed;
  for (std::size_t line = starts_.size(); line < placeable; ++line) {
    if (lineWords_[line].empty()) continue;
    placed.push_back({starts[line], -1, lineWords_[line]});
    closely_.push_back(line);
  }
  starts_ = starts;
  lines_.AddLines(std::move(placed));
  if (all) lines_.NoMoreLines();
}

std::vector<WordStart> CaptionWordStarts(const std::vector<CaptionWord>& words,
                                         std::span<const HeardWord> heard,
                                         std::size_t captionSize) {
  std::vector<WordStart> starts;
  std::size_t said = 0;
  const CaptionWord* lastFound = nullptr;
  std::int32_t lastEndMs = 0;
  for (const CaptionWord& word : words) {
    const std::size_t first = said;
    said += word.spoken.size();
    if (first >= heard.size() || !heard[first].Found()) continue;
    // Times only go on: a word placed before the one before it is taken as not found.
    if (!starts.empty() && heard[first].startMs < starts.back().ms) continue;
    starts.push_back({word.at, heard[first].startMs});
    lastFound = &word;
    for (std::size_t i = first; i < said && i < heard.size(); ++i) {
      if (heard[i].Found()) lastEndMs = std::max(lastEndMs, heard[i].endMs);
    }
  }
  if (lastFound == nullptr) return starts;
  starts.push_back({lastFound->at + lastFound->size, lastEndMs});
  if (lastFound->at + lastFound->size < captionSize) starts.push_back({captionSize, lastEndMs});
  return starts;
}

std::vector<std::int32_t> LineStartsOfWords(std::span<const HeardWord> heard,
                                            std::span<const std::size_t> wordsPerLine) {
  // The lines with words, each at its first word found (-1: none found).
  std::vector<std::size_t> spoken;
  std::vector<std::int32_t> at;
  std::size_t word = 0;
  for (std::size_t line = 0; line < wordsPerLine.size(); ++line) {
    if (wordsPerLine[line] == 0) continue;
    std::int32_t start = -1;
    for (std::size_t i = 0; i < wordsPerLine[line] && word + i < heard.size(); ++i) {
      if (heard[word + i].Found()) {
        start = heard[word + i].startMs;
        break;
      }
    }
    word += wordsPerLine[line];
    spoken.push_back(line);
    at.push_back(start);
  }
  // Lines with nothing found share the room between the nearest found ones.
  for (std::size_t i = 0; i < at.size();) {
    if (at[i] >= 0) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < at.size() && at[end] < 0) ++end;
    const std::int32_t before = i > 0 ? at[i - 1] : 0;
    const std::int32_t after = end < at.size() ? at[end] : before;
    for (std::size_t k = i; k < end; ++k) {
      at[k] =
          before + static_cast<std::int32_t>(static_cast<std::int64_t>(after - before) *
                                             static_cast<std::int64_t>(k - i + (i > 0 ? 1 : 0)) /
                                             static_cast<std::int64_t>(end - i + 1));
    }
    i = end;
  }
  // A line without words (a translation) starts with the line before it.
  std::vector<std::int32_t> starts(wordsPerLine.size(), at.empty() ? 0 : at.front());
  std::size_t next = 0;
  for (std::size_t line = 0; line < starts.size(); ++line) {
    if (next < spoken.size() && spoken[next] == line) {
      starts[line] = at[next++];
    } else if (line > 0) {
      starts[line] = starts[line - 1];
    }
  }
  return starts;
}

}  // namespace vellumo
