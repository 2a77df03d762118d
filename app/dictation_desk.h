// Dictation on the open lesson: its English lines veiled on the board, each played alone for the
// learner to write down in the box under the board, checked on Enter, revealed with its wrong and
// missing words marked once done; the lesson's report over the board at the end and on request.
// What the learner did is kept per lesson in their data folder.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/practice_mode.h"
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

struct DictationPorts {
  LearnerData* data = nullptr;  // where what the learner did is kept; none keeps nothing
  // The seconds since 1970 a finished round is stamped with; none stamps 0.
  std::function<std::int64_t()> secondsNow = nullptr;
};

class DictationDesk final : public PracticeMode {
 public:
  DictationDesk(PracticeHost& host, DictationPorts ports, ReadingWindowForm& reading,
                const LessonTimeline& timeline, const BoardLines& lines);

  std::optional<LearnerAction> TurnKey() const override { return LearnerAction::kDictation; }
  bool On() const override { return dictation_.has_value(); }
  // Turns dictation on or off; false when it stayed off (no view, or no line to write).
  bool Toggle() override;
  // The last lesson's progress is kept.
  void LessonOpening(const LessonFiles& lesson) override;
  // Dictation goes on over the new lines.
  void LinesTaken() override;
  // F6: the report.
  bool OnAction(LearnerAction action) override;
  // Enter in the box: checks the line, or after a done line goes on to the next.
  void OnEnter();
  // Tab in the box: the next word as a hint.
  void OnHint();
  void ToggleReport();
  // Time spent on the lesson's dictation.
  void OnClockTick(int ms) override;
  void PlaceView() override;
  // Keeps what the learner did in the open lesson.
  void Keep() override;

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

  PracticeHost& host_;
  DictationPorts ports_;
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
