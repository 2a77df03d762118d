/*
 * Turns what the listening log and the dictation and shadowing desks hold into the same
 * PracticeSummary record, each filling the fields it has and leaving the others at their defaults.
 * Each summary is nullopt when its source has nothing to report. Listening is worked out here,
 * sentence by sentence against the timeline; dictation and shadowing take scores already made and
 * add the words behind them.
 */
#include "app/practice_summary.h"

#include "platform/text_codec.h"

namespace vellumo {

namespace {

// How much of a sentence must have played for it to count as heard: a line heard but for a word
// at either end is heard.
constexpr double kHeardShare = 0.8;

// Where sentence `sentence` ends, for a last sentence that plays to the end of the recording: the
// end, once the recording has played to it, else as long after its start as the lesson's
// sentences last on average.
std::int32_t SentenceEndMs(const LessonTimeline& timeline, std::int32_t sentence,
                           const ListeningLog& log) {
  if (const std::optional<std::int32_t> end = timeline.SentenceEnd(sentence)) return *end;
  const std::int32_t start = timeline.SubtitleTimes[timeline.SentenceLine(sentence)];
  // A log that has not got past the start would give an empty or backward span, so it is not taken
  // for the end.
  if (log.EndMs() > start) return static_cast<std::int32_t>(log.EndMs());
  const std::int32_t first = timeline.SubtitleTimes[timeline.SentenceLine(1)];
  constexpr std::int32_t kOneSentenceMs = 3000;
  // The fifth sentence has four gaps before it: starting at 22000 with the first at 2000, it is
  // taken to last 20000 / 4 = 5000 and to end at 27000. A lone sentence has no gap to average, so
  // it gets the fixed length and no division by zero.
  return start + (sentence > 1 ? (start - first) / (sentence - 1) : kOneSentenceMs);
}

}  // namespace

std::optional<PracticeSummary> ListeningSummary(const ListeningLog& log,
                                                const LessonTimeline& timeline) {
  if (log.SpentMs() == 0) return std::nullopt;
  PracticeSummary summary;
  summary.seconds = static_cast<double>(log.SpentMs()) / 1000.0;
  summary.lines = timeline.SentenceCount();
  for (std::int32_t sentence = 1; sentence <= summary.lines; ++sentence) {
    const std::int32_t start = timeline.SubtitleTimes[timeline.SentenceLine(sentence)];
    if (log.HeardShare(start, SentenceEndMs(timeline, sentence, log)) >= kHeardShare) {
      ++summary.linesDone;
    }
  }
  // Seven sentences of ten give 70; a lesson without sentences gives 100 and avoids dividing by
  // zero.
  summary.score = summary.lines > 0 ? 100.0 * summary.linesDone / summary.lines : 100.0;
  return summary;
}

std::optional<PracticeSummary> DictationSummary(const DictationDesk& desk) {
  const Dictation* dictation = desk.Current();
  if (dictation == nullptr) return std::nullopt;
  const DictationReport report = dictation->Report();
  PracticeSummary summary;
  summary.score = report.score;
  summary.seconds = static_cast<double>(report.spentMs) / 1000.0;
  summary.linesDone = report.linesDone;
  summary.lines = report.lines;
  for (const DictationLine& line : dictation->Lines()) {
    const std::optional<WordCheck> check = dictation->CheckOf(line.line);
    // A line without a check gets no report; a checked one gets a report even when both its word
    // lists are empty.
    if (!check) continue;
    PracticeSummary::Line written{line.line, {}, {}};
    for (const CheckedWord& word : check->words) {
      if (word.verdict == CheckedWord::Verdict::kWrong) written.wrong.push_back(word.plain);
      if (word.verdict == CheckedWord::Verdict::kMissing) written.missing.push_back(word.plain);
    }
    summary.lineReports.push_back(std::move(written));
  }
  return summary;
}

std::optional<PracticeSummary> ShadowingSummary(const ShadowingDesk& desk,
                                                const LessonTimeline& timeline,
                                                const BoardLines& lines) {
  const std::optional<TakeScore> score = desk.LastScore();
  if (!score) return std::nullopt;
  PracticeSummary summary;
  summary.score = score->score;
  summary.seconds = static_cast<double>(desk.SpentMs()) / 1000.0;
  summary.linesDone = 1;
  summary.lines = 1;
  summary.takeName = desk.BestTakeName();
  const std::int32_t shadowed = desk.Line();
  if (shadowed >= 1 && shadowed <= timeline.LineCount()) {
    summary.lineFromMs = timeline.SubtitleTimes[shadowed];
    summary.lineToMs = timeline.LineEnd(shadowed).value_or(-1);
  }
  if (const std::optional<TakeWords>& words = desk.LastWords()) {
    const std::int32_t line = desk.Line();
    const std::string_view caption = line >= 1 && line <= lines.SubtitleObjects.size()
                                         ? std::string_view(lines.SubtitleObjects[line].caption)
                                         : std::string_view();
    for (const RatedWord& word : words->words) {
      // Word places count bytes of the caption as the board holds it, so the word is cut out
      // before it is turned into UTF-8, where the places would no longer fit. substr throws for a
      // start past the end, hence the test.
      const std::string_view spelt =
          word.at < caption.size() ? caption.substr(word.at, word.size) : std::string_view();
      const char* rating = word.kind == RatedWord::Kind::kSaid      ? "said"
                           : word.kind == RatedWord::Kind::kUnclear ? "unclear"
                                                                    : "missing";
      summary.words.push_back({Gb18030ToUtf8(spelt), rating});
    }
    summary.fluency = desk.LastFluency();
  }
  return summary;
}

}  // namespace vellumo
