#include "app/words_desk.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/fnv_hash.h"
#include "practice/caption_words.h"
#include "practice/word_alignment.h"

namespace vellumo {
namespace {

constexpr std::string_view kCacheHeader = "vellumo-words 1\n";
// A lesson text with more lines than this (a whole book in one file) gets no word times: its
// lines' words would be held, and looked through when it opens, for words never spoken in one go.
constexpr std::int32_t kMostLines = 20000;

std::string CacheNameOfKey(std::uint64_t key) {
  char name[40];
  std::snprintf(name, sizeof name, "%016llx.words", static_cast<unsigned long long>(key));
  return name;
}

}  // namespace

// What the decoding thread works on: the lines' words found as the sound comes. Made on the GUI
// thread, used by the decoding thread until `finished`, then by a worker.
struct WordsDesk::Job {
  explicit Job(SpeechEngine& speech) : engine(speech) {}
  SpeechEngine& engine;
  std::vector<std::int32_t> lineNumbers;    // the board's line of each line looked for
  std::vector<TimedLineWords::Line> lines;  // handed to `found` when the decoding starts
  std::vector<std::vector<CaptionWord>> captionWords;
  std::vector<std::size_t> captionSizes;
  std::optional<TimedLinesFound> found;  // made once the lines are known

  std::unordered_map<std::int32_t, std::vector<WordStart>> Finish() {
    std::unordered_map<std::int32_t, std::vector<WordStart>> words;
    const TimedLineWords* done = found->Finish();
    if (done == nullptr) return words;
    for (std::size_t i = 0; i < lineNumbers.size(); ++i) {
      std::vector<WordStart> starts =
          CaptionWordStarts(captionWords[i], done->Words()[i], captionSizes[i]);
      if (!starts.empty()) words.emplace(lineNumbers[i], std::move(starts));
    }
    return words;
  }
};

WordsDesk::WordsDesk(PracticeHost& host, FileSystem& files, WordsPorts ports,
                     ReadingWindowForm& reading, const LessonTimeline& timeline,
                     const BoardLines& lines, const PracticeMode& editor)
    : host_(host),
      files_(files),
      ports_(ports),
      reading_(reading),
      timeline_(timeline),
      lines_(lines),
      editor_(editor) {}

WordsDesk::~WordsDesk() {
  Stop();
}

std::string WordsDesk::CacheName(std::string_view key) {
  return CacheNameOfKey(Fnv1a(key));
}

std::string WordsDesk::CacheBytes(
    const std::unordered_map<std::int32_t, std::vector<WordStart>>& words) {
  std::vector<std::int32_t> order;
  for (const auto& [line, starts] : words) order.push_back(line);
  std::sort(order.begin(), order.end());
  std::string bytes(kCacheHeader);
  for (const std::int32_t line : order) {
    bytes += std::to_string(line);
    for (const WordStart& start : words.at(line)) {
      bytes += ' ' + std::to_string(start.at) + ':' + std::to_string(start.ms);
    }
    bytes += '\n';
  }
  return bytes;
}

std::optional<std::unordered_map<std::int32_t, std::vector<WordStart>>>
WordsDesk::WordsOfCacheBytes(std::string_view bytes) {
  if (!bytes.starts_with(kCacheHeader)) return std::nullopt;
  bytes.remove_prefix(kCacheHeader.size());
  std::unordered_map<std::int32_t, std::vector<WordStart>> words;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    const std::string_view row = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    std::int32_t line = 0;
    const char* at = row.data();
    const char* const rowEnd = row.data() + row.size();
    auto [next, error] = std::from_chars(at, rowEnd, line);
    if (error != std::errc() || line < 1) return std::nullopt;
    std::vector<WordStart>& starts = words[line];
    at = next;
    while (at < rowEnd) {
      WordStart start;
      if (*at != ' ') return std::nullopt;
      auto [colon, e1] = std::from_chars(at + 1, rowEnd, start.at);
      if (e1 != std::errc() || colon == rowEnd || *colon != ':') return std::nullopt;
      auto [after, e2] = std::from_chars(colon + 1, rowEnd, start.ms);
      if (e2 != std::errc()) return std::nullopt;
      starts.push_back(start);
      at = after;
    }
  }
  return words;
}

void WordsDesk::LessonOpening(const LessonFiles& lesson) {
  Stop();
  recording_ = lesson.recording;
}

void WordsDesk::Stop() {
  if (finding_ && ports_.decoder != nullptr) ports_.decoder->stopDecoding();
  ++generation_;
  job_.reset();
  if (finding_ && reading_.window.caption().starts_with(kFindingWordsCaption)) {
    reading_.window.setCaption(reading_window::kTipsCaption);
  }
  finding_ = false;
}

void WordsDesk::OnClockTick(int /*ms*/) {
  if (waiting_ && !editor_.On() && ports_.engine->Ready()) LinesTaken();
}

void WordsDesk::LinesTaken() {
  Stop();
  aloneLine_ = 0;
  if (ports_.engine == nullptr || recording_.empty() || timeline_.LineCount() > kMostLines) {
    waiting_ = false;
    return;
  }
  waiting_ = editor_.On() || !ports_.engine->Ready();
  if (waiting_) return;
  const std::optional<std::string> stamp = files_.FileStamp(recording_);
  if (!stamp) return;
  auto job = std::make_shared<Job>(*ports_.engine);
  // The English lines without word times of their own, in time order, each looked for up to the
  // next later start of any line.
  std::vector<std::int32_t> byTime;
  for (std::int32_t line = 1; line <= timeline_.LineCount(); ++line) byTime.push_back(line);
  std::stable_sort(byTime.begin(), byTime.end(), [&](std::int32_t a, std::int32_t b) {
    return timeline_.SubtitleTimes[a] < timeline_.SubtitleTimes[b];
  });
  // The key is hashed as it is made, never held whole.
  std::uint64_t key = Fnv1a(recording_ + '\n' + *stamp);
  for (std::size_t i = 0; i < byTime.size(); ++i) {
    const std::int32_t line = byTime[i];
    if (timeline_.IsHeader(line) || timeline_.SubtitleWords.contains(line)) continue;
    const std::string_view caption = lines_.SubtitleObjects[line].caption;
    std::vector<CaptionWord> words = EnglishWordsOf(caption);
    if (words.empty()) continue;
    const std::int32_t from = timeline_.SubtitleTimes[line];
    std::int32_t to = -1;
    for (std::size_t j = i + 1; j < byTime.size(); ++j) {
      if (timeline_.SubtitleTimes[byTime[j]] > from) {
        to = timeline_.SubtitleTimes[byTime[j]];
        break;
      }
    }
    key =
        Fnv1a(caption, Fnv1a('\n' + std::to_string(line) + ' ' + std::to_string(from) + ' ', key));
    job->lineNumbers.push_back(line);
    job->lines.push_back({from, to, SpokenWordsOf(words)});
    job->captionSizes.push_back(caption.size());
    job->captionWords.push_back(std::move(words));
  }
  if (job->lines.empty()) return;
  cacheName_ = CacheNameOfKey(key);
  if (ports_.cache != nullptr) {
    if (const std::optional<std::string> bytes = ports_.cache->ReadCached(cacheName_)) {
      if (auto words = WordsOfCacheBytes(*bytes)) {
        host_.TakeWordTimes(std::move(*words));
        return;
      }
    }
  }
  if (ports_.decoder == nullptr || ports_.work == nullptr) return;
  job->found.emplace(*ports_.engine, std::move(job->lines));
  finding_ = true;
  job_ = job;
  const std::uint64_t generation = generation_;
  ShowProgress(0);
  ports_.decoder->decodeSound(
      recording_, [job](std::span<const float> samples) { job->found->Add(samples); },
      [this, generation](double done) {
        if (generation == generation_) ShowProgress(done);
      },
      [this, generation, job](bool decoded) {
        if (generation != generation_) return;
        if (!decoded) {
          Stop();
          return;
        }
        // The last lines are looked for away from the GUI thread too.
        ports_.work->RunInBackground([this, generation, job]() -> std::function<void()> {
          auto words = job->Finish();
          return [this, generation, words = std::move(words)]() mutable {
            if (generation == generation_) Found(std::move(words));
          };
        });
      });
}

void WordsDesk::ShowProgress(double done) {
  const std::string caption = reading_.window.caption();
  // Only over the window's usual words: a mode's own stay.
  if (caption != reading_window::kTipsCaption && !caption.starts_with(kFindingWordsCaption)) {
    return;
  }
  reading_.window.setCaption(std::string(kFindingWordsCaption) + " " +
                             std::to_string(static_cast<int>(done * 100)) + "%");
}

void WordsDesk::Found(std::unordered_map<std::int32_t, std::vector<WordStart>> words) {
  if (ports_.cache != nullptr && !cacheName_.empty()) {
    ports_.cache->WriteCached(cacheName_, CacheBytes(words));
  }
  host_.TakeWordTimes(std::move(words));
  job_.reset();
  if (reading_.window.caption().starts_with(kFindingWordsCaption)) {
    reading_.window.setCaption(reading_window::kTipsCaption);
  }
  finding_ = false;
}

bool WordsDesk::OnAction(LearnerAction action) {
  if (action != LearnerAction::kPreviousWord && action != LearnerAction::kNextWord) return false;
  HearWord(action == LearnerAction::kNextWord ? 1 : -1);
  return true;
}

namespace {

// Whether start `i` of a line's `starts` begins a word: a letter or figure lies between it and the
// next start (a closing start, where the last word ends, begins none).
bool BeginsWord(const std::vector<WordStart>& starts, std::size_t i, std::string_view caption) {
  const std::size_t from = std::min(starts[i].at, caption.size());
  const std::size_t to =
      i + 1 < starts.size() ? std::clamp(starts[i + 1].at, from, caption.size()) : caption.size();
  return std::any_of(caption.begin() + static_cast<std::ptrdiff_t>(from),
                     caption.begin() + static_cast<std::ptrdiff_t>(to), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                              (c >= '0' && c <= '9');
                     });
}

}  // namespace

void WordsDesk::HearWord(int step) {
  // Every word with a time, in time order: its line and its start's place among the line's.
  struct Word {
    std::int32_t line;
    std::size_t start;
    std::int32_t ms;
  };
  std::vector<Word> words;
  for (const auto& [line, starts] : timeline_.SubtitleWords) {
    if (line < 1 || line > lines_.SubtitleObjects.size()) continue;
    const std::string_view caption = lines_.SubtitleObjects[line].caption;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      if (BeginsWord(starts, i, caption)) words.push_back({line, i, starts[i].ms});
    }
  }
  if (words.empty()) return;
  std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
    return a.ms != b.ms ? a.ms < b.ms : a.line < b.line;
  });
  std::ptrdiff_t at = -1;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].line == aloneLine_ && words[i].start == aloneWord_)
      at = static_cast<std::ptrdiff_t>(i);
  }
  if (at >= 0) {
    at += step;
  } else {
    // From the word being spoken: "." plays it, "," the one before it.
    const double now = host_.PositionMs();
    at = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i].ms <= now) at = static_cast<std::ptrdiff_t>(i);
    }
    if (step < 0) --at;
  }
  at = std::clamp<std::ptrdiff_t>(at, 0, static_cast<std::ptrdiff_t>(words.size()) - 1);
  const Word& word = words[static_cast<std::size_t>(at)];
  const std::vector<WordStart>& starts = timeline_.SubtitleWords.at(word.line);
  double to = 0;
  if (word.start + 1 < starts.size()) {
    to = starts[word.start + 1].ms;
  } else {
    const std::optional<std::int32_t> end = timeline_.LineEnd(word.line);
    to = end ? *end : word.ms + 1000.0;
  }
  if (to <= word.ms) to = word.ms + 300.0;
  aloneLine_ = word.line;
  aloneWord_ = word.start;
  host_.PlayAlone(word.ms, to);
}

}  // namespace vellumo
