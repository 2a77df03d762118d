// What a learner did in the open lesson, as their class's teacher reads it: the score, the time
// spent, the sentences heard (listening), each written line's wrong and missing words (dictation),
// the last take's words, how fluently it was said and where the best take is kept (shadowing).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/practice_modes.h"
#include "lesson/board_lines.h"
#include "lesson/lesson_timeline.h"
#include "practice/listening_log.h"
#include "practice/take_fluency.h"

namespace vellumo {

struct PracticeSummary {
  double score = 0;  // 0 to 100
  double seconds = 0;
  int linesDone = 0;
  int lines = 0;
  struct Line {
    std::int32_t line = 0;
    std::vector<std::string> wrong;
    std::vector<std::string> missing;
  };
  std::vector<Line> lineReports;
  struct Word {
    std::string word;
    std::string rating;  // "said", "unclear" or "missing"
  };
  std::vector<Word> words;
  std::optional<TakeFluency> fluency;  // the last take's, when rated word by word
  std::string takeName;  // the best take of the line last shadowed, as the learner data names it
  // Where the shadowed line lies in the recording, to hear the take beside it; -1 for none.
  std::int32_t lineFromMs = -1;
  std::int32_t lineToMs = -1;
};

// nullopt while the mode has nothing of the open lesson (nothing of it heard, for listening).
// Listening's score is the share of the sentences heard, each counted once most of it played.
std::optional<PracticeSummary> ListeningSummary(const ListeningLog& log,
                                                const LessonTimeline& timeline);
std::optional<PracticeSummary> DictationSummary(const DictationDesk& dictation);
std::optional<PracticeSummary> ShadowingSummary(const ShadowingDesk& shadowing,
                                                const LessonTimeline& timeline,
                                                const BoardLines& lines);

}  // namespace vellumo
