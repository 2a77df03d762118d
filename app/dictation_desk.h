// Dictation on the open lesson: its English lines veiled on the board, each played alone for the
// learner to write down in the box under the board, checked on Enter, revealed with its wrong and
// missing words marked once done; the lesson's report over the board at the end and on request.
// What the learner did is kept per lesson in their data folder.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "lesson/board_lines.h"
#include "lesson/lesson_timeline.h"
#include "lesson/reading_window_form.h"
#include "platform/file_saving.h"
#include "practice/dictation.h"

namespace vellumo {

inline constexpr const char* kDictationCaption =
    "听写：写下听到的句子 · Enter 检查 · Tab 提示 · Ctrl+R 再听 · F4 结束";
inline constexpr const char* kNoDictationLinesCaption = "这一课没有要听写的英文句子";
inline constexpr const char* kDictationNotKeptCaption = "听写记录无法保存";

class DictationDesk {
 public:
  class Mediator {
   public:
    virtual ~Mediator() = default;
    // Plays line `line` alone from its start.
    virtual void PlayLine(std::int32_t line) = 0;
    // The reading window's layout, done again: the strip comes or goes.
    virtual void LayOutAgain() = 0;
  };

  // `now` gives the seconds since 1970 a finished round is stamped with; none stamps 0.
  DictationDesk(Mediator& mediator, LearnerData* data, std::function<std::int64_t()> now,
                ReadingWindowForm& reading, const LessonTimeline& timeline,
                const BoardLines& lines);

  bool On() const { return dictation_.has_value(); }
  // Turns dictation on or off; false when it stayed off (no view, or no line to write).
  bool Toggle();
  // The lesson with key `lessonKey` (named `name`) is opening: the last one's progress is kept.
  void LessonOpening(std::string lessonKey, std::string name);
  // The board took new lines (a lesson opened, its text read again, an edit): dictation goes on
  // over them.
  void LinesTaken();
  // Enter in the box: checks the line, or after a done line goes on to the next.
  void OnEnter();
  // Tab in the box: the next word as a hint.
  void OnHint();
  void ToggleReport();
  // The play clock ticked `ms` after the last tick: time spent on the lesson's dictation.
  void OnClockTick(int ms);
  // After the reading window's layout: the strip takes the bottom of the board's place.
  void PlaceView();
  // Keeps what the learner did in the open lesson.
  void Keep();

  std::int32_t Line() const { return line_; }
  const Dictation* Current() const { return dictation_ ? &*dictation_ : nullptr; }
  bool ReportShown() const { return reportShown_; }

  static constexpr int kViewHeight = 52;

 private:
  std::string KeptName() const;
  std::vector<DictationLine> LinesToWrite() const;
  // Veils the lines still to write and marks the done ones' words; with `clear`, shows them all
  // as they are.
  void ShowLines(bool clear);
  void ShowLine(std::int32_t line, bool clear);
  // Goes to line `line` (none: the report), playing it.
  void GoTo(std::optional<std::int32_t> line);
  void ShowReport(bool shown);
  std::string ReportText() const;
  void SetVerdict(const std::string& text);

  Mediator& mediator_;
  LearnerData* data_;
  std::function<std::int64_t()> now_;
  ReadingWindowForm& reading_;
  const LessonTimeline& timeline_;
  const BoardLines& lines_;
  std::optional<Dictation> dictation_;
  std::string lessonKey_;
  std::string lessonName_;
  std::int32_t line_ = 0;
  bool reportShown_ = false;
  bool keepFailed_ = false;  // said once
};

}  // namespace vellumo
