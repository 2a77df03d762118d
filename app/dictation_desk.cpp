/*
 * Runs a dictation round over the open lesson: dictation_ holds a value while the mode is on, and
 * line_ is the line being written, 0 when there is none. Toggle starts the round from the lesson's
 * lines and any kept bytes, GoTo plays a line, and OnEnter checks it or, once it is done, moves
 * on, until GoTo gets no line and shows the report. Checks, hints and restarts are each followed
 * by Keep, which files the round under lessonKey_. ShowLine draws the board's veils and marks from
 * the checks the round holds.
 */
#include "app/dictation_desk.h"

#include <algorithm>

#include "board/board_looks.h"
#include "practice/languages.h"
#include "reading/reading_window_layout.h"

namespace vellumo {
namespace {

std::string Count(int done, int of) {
  return std::to_string(done) + "/" + std::to_string(of);
}

// Rounds down to whole seconds: 125000 ms reads as 2 minutes 5 seconds, 59999 ms as 59 seconds
// with no minutes part.
std::string Minutes(std::int64_t ms) {
  const std::int64_t seconds = ms / 1000;
  return seconds >= 60
             ? std::to_string(seconds / 60) + " 分 " + std::to_string(seconds % 60) + " 秒"
             : std::to_string(seconds) + " 秒";
}

// What a try found, for the line under the box.
std::string TriedVerdict(const Dictation::Checked& checked) {
  const WordCheck& check = checked.check;
  // A line can be done with mistakes left in it, so both are tested; such a line goes on to the
  // counts by kind at the end.
  if (checked.done && check.AllRight()) {
    return std::to_string(checked.score) + " 分 · 全对 · Enter 下一句";
  }
  int wrong = 0;
  int missing = 0;
  for (const CheckedWord& word : check.words) {
    wrong += word.verdict == CheckedWord::Verdict::kWrong ? 1 : 0;
    missing += word.verdict == CheckedWord::Verdict::kMissing ? 1 : 0;
  }
  const int extra = static_cast<int>(check.extra.size());
  // Until the line is done only the number of mistakes is told, not which words they are: one
  // wrong, one missing and one extra word read as 3.
  if (!checked.done) {
    return "还有 " + std::to_string(wrong + missing + extra) + " 处不对 · 第 " +
           Count(checked.tries, Dictation::kTries) + " 次 · Ctrl+R 再听 · Tab 提示";
  }
  std::string verdict = std::to_string(checked.score) + " 分";
  if (wrong > 0) verdict += " · 写错 " + std::to_string(wrong);
  if (missing > 0) verdict += " · 漏写 " + std::to_string(missing);
  // Extra words have no place in the lesson's text, so ShowLine has nothing to mark for them; they
  // are spelled out here instead.
  if (extra > 0) {
    verdict += " · 多写 " + std::to_string(extra) + "：";
    for (std::size_t i = 0; i < check.extra.size(); ++i)
      verdict += (i > 0 ? " " : "") + check.extra[i];
  }
  return verdict + " · Enter 下一句";
}

}  // namespace

// The host, form, timeline and lines are held by reference and have to outlive the desk, as does
// the data that the ports point to.
DictationDesk::DictationDesk(PracticeHost& host, DictationPorts ports, ReadingWindowForm& reading,
                             const LessonTimeline& timeline, const BoardLines& lines)
    : host_(host),
      ports_(std::move(ports)),
      reading_(reading),
      timeline_(timeline),
      lines_(lines) {}

std::string DictationDesk::KeptName() const {
  return "dictation/" + lessonKey_ + ".txt";
}

// Lines are numbered from 1 and kept in lesson order. Each text is copied into its own string, so
// the round does not lean on the storage behind the captions.
std::vector<DictationLine> DictationDesk::LinesToWrite() const {
  std::vector<DictationLine> lines;
  for (std::int32_t line = 1; line <= lines_.SubtitleObjects.size(); ++line) {
    const std::string_view text = lines_.SubtitleObjects[line].caption;
    if (timeline_.IsHeader(line) || IsChineseText(text) || !HasLatinWord(text)) continue;
    lines.push_back({line, std::string(text)});
  }
  return lines;
}

bool DictationDesk::Toggle() {
  if (reading_.dictation == nullptr) return false;
  if (On()) {
    // All of this comes before the reset: Keep needs the round's bytes, and ShowLines needs its
    // list of lines to lift their veils and marks.
    Keep();
    ShowReport(false);
    ShowLines(true);
    dictation_.reset();
    line_ = 0;
    reading_.window.setCaption(reading_window::kTipsCaption);
    host_.LayOutAgain();
    return true;
  }
  std::vector<DictationLine> lines = LinesToWrite();
  if (lines.empty()) {
    reading_.window.setCaption(kNoDictationLinesCaption);
    return false;
  }
  // Kept progress is looked up only with a data folder and a known lesson; otherwise the round
  // starts with nothing done before.
  const std::optional<std::string> kept = ports_.data != nullptr && !lessonKey_.empty()
                                              ? ports_.data->ReadKept(KeptName())
                                              : std::nullopt;
  dictation_.emplace(std::move(lines), kept.value_or(""));
  // The round has to exist before the layout, because PlaceView shows the box and takes its strip
  // only while On(). Turning off resets it before the layout for the same reason.
  host_.LayOutAgain();
  ShowLines(false);
  reading_.dictation->setWrittenText("");
  reading_.dictation->focusWriting();
  GoTo(dictation_->NextLine());
  return true;
}

// Keep has to run while lessonKey_ still names the old lesson, since the kept name is built from
// it. With line_ at 0 the clock stops counting, and LinesTaken goes to a line of the new lesson,
// as no line has number 0.
void DictationDesk::LessonOpening(const LessonFiles& lesson) {
  if (On()) Keep();
  line_ = 0;
  lessonKey_ = lesson.key;
  lessonName_ = lesson.name;
}

bool DictationDesk::OnAction(LearnerAction action) {
  if (action != LearnerAction::kDictationReport) return false;
  ToggleReport();
  return true;
}

void DictationDesk::LinesTaken() {
  if (!On()) return;
  Keep();
  std::vector<DictationLine> lines = LinesToWrite();
  const std::optional<std::string> kept =
      ports_.data != nullptr ? ports_.data->ReadKept(KeptName()) : std::nullopt;
  dictation_.emplace(std::move(lines), kept.value_or(""));
  ShowReport(false);
  ShowLines(false);
  // The mode stays on without a line, so lines added by a later edit can still be taken up by the
  // next call.
  if (dictation_->Lines().empty()) {
    line_ = 0;
    SetVerdict(kNoDictationLinesCaption);
    return;
  }
  // After an edit of the lines the learner writes on where they were; in a lesson just opened
  // they start at its first line still to write.
  if (dictation_->IsLineToWrite(line_) && dictation_->Done(line_) == nullptr) return;
  reading_.dictation->setWrittenText("");
  GoTo(dictation_->NextLine());
}

void DictationDesk::ShowLines(bool clear) {
  for (const DictationLine& line : dictation_->Lines()) ShowLine(line.line, clear);
}

void DictationDesk::ShowLine(std::int32_t line, bool clear) {
  // Numbers run from 1 up to and including the size; a line without an object on the board is
  // passed over.
  if (line < 1 || line > lines_.SubtitleBoardIds.size()) return;
  const int id = lines_.SubtitleBoardIds[line];
  // Three cases follow: with `clear` the line is shown bare, without a check it is veiled, and
  // with one it is shown with its mistakes marked. The marks are sent even when there are none, so
  // that those of an earlier round go away.
  const std::optional<WordCheck> check = clear ? std::nullopt : dictation_->CheckOf(line);
  reading_.board.setObjectVeiled(id, !clear && !check);
  std::vector<TextMark> marks;
  if (check) {
    for (const CheckedWord& word : check->words) {
      if (word.verdict == CheckedWord::Verdict::kRight) continue;
      marks.push_back(
          {word.from, word.to,
           word.verdict == CheckedWord::Verdict::kWrong ? kWrongWordColour : kMissingWordColour});
    }
  }
  reading_.board.setObjectMarks(id, std::move(marks));
}

void DictationDesk::GoTo(std::optional<std::int32_t> line) {
  if (!line) {
    line_ = 0;
    SetVerdict("本课听写完成 · Enter 再听写一遍");
    ShowReport(true);
    return;
  }
  line_ = *line;
  const auto& all = dictation_->Lines();
  const auto at = std::find_if(all.begin(), all.end(), [&](const DictationLine& candidate) {
    return candidate.line == line_;
  });
  SetVerdict("第 " + Count(static_cast<int>(at - all.begin()) + 1, static_cast<int>(all.size())) +
             " 句 · 听完写下来，Enter 检查");
  host_.PlayLine(line_);
}

void DictationDesk::OnEnter() {
  if (!On()) return;
  DictationView& view = *reading_.dictation;
  if (line_ == 0) {  // the round is over: another one
    // The round is restarted before ShowLines, which veils by the checks the round holds.
    dictation_->StartAgain();
    Keep();
    ShowReport(false);
    ShowLines(false);
    view.setWrittenText("");
    GoTo(dictation_->NextLine());
    return;
  }
  // A done line takes one more Enter to leave, so its verdict and marks stay up until the learner
  // moves on.
  if (dictation_->Done(line_) != nullptr) {
    view.setWrittenText("");
    GoTo(dictation_->NextLine(line_));
    return;
  }
  const std::string written = view.writtenText();
  // Enter on an empty box plays the line again: nothing was tried.
  if (CheckWords(written, "").Total() == 0) {
    host_.PlayLine(line_);
    return;
  }
  // Calling an empty std::function throws, so the clock is tested first.
  const Dictation::Checked checked =
      dictation_->Check(line_, written, ports_.secondsNow ? ports_.secondsNow() : 0);
  SetVerdict(TriedVerdict(checked));
  // The veil stays on between tries; lifting it earlier would show the answer.
  if (checked.done) ShowLine(line_, false);
  // Keep comes after the verdict because its notice of a failed save goes to the same line and
  // would otherwise be overwritten.
  Keep();
}

// Hints are given only for a line still being written. The box then takes the text the hint
// returns, which is worked out from what was already there.
void DictationDesk::OnHint() {
  if (!On() || line_ == 0 || dictation_->Done(line_) != nullptr) return;
  const Hint hint = dictation_->GiveHint(line_, reading_.dictation->writtenText());
  reading_.dictation->setWrittenText(hint.written);
  Keep();
}

void DictationDesk::ToggleReport() {
  if (On()) ShowReport(!reportShown_);
}

void DictationDesk::ShowReport(bool shown) {
  // Forced to false when dictation is off, which also keeps ReportText from reading a round that
  // is not there.
  reportShown_ = shown && On();
  if (reading_.dictation == nullptr) return;
  reading_.dictation->showReport(reportShown_ ? ReportText() : "", reading_.board.rect());
}

std::string DictationDesk::ReportText() const {
  const DictationReport report = dictation_->Report();
  std::string text = "听写报告";
  if (!lessonName_.empty()) text += " · " + lessonName_;
  text += "\n完成 " + Count(report.linesDone, report.lines) + " 句 · 单词 " +
          Count(report.wordsRight, report.words) + " 正确";
  // An average needs at least one done line, so a fresh round shows none.
  if (report.linesDone > 0) text += "\n平均得分 " + std::to_string(report.score);
  if (!report.mostMissed.empty()) {
    text += "\n最常错的词：";
    for (std::size_t i = 0; i < report.mostMissed.size(); ++i) {
      const auto& [word, times] = report.mostMissed[i];
      // A word missed once stands bare; one missed three times gets " ×3".
      text += (i > 0 ? " · " : "") + word + (times > 1 ? " ×" + std::to_string(times) : "");
    }
  }
  text += "\n用时 " + Minutes(report.spentMs);
  if (!report.rounds.empty()) {
    text += "\n历次得分：";
    for (std::size_t i = 0; i < report.rounds.size(); ++i) {
      text += (i > 0 ? " · " : "") + std::to_string(report.rounds[i].score);
    }
  }
  return text;
}

void DictationDesk::SetVerdict(const std::string& text) {
  if (reading_.dictation != nullptr) reading_.dictation->setVerdict(text);
}

// Time counts from the moment a line is set, also while a done line waits for Enter, and stops
// when the round is over.
void DictationDesk::OnClockTick(int ms) {
  if (On() && line_ != 0) dictation_->Spend(ms);
}

void DictationDesk::PlaceView() {
  DictationView* view = reading_.dictation;
  if (view == nullptr) return;
  view->setVisible(On());
  if (!On()) return;
  // The strip is taken first and the report sent again at the end, because the report is laid over
  // the board's rectangle as it is at that moment.
  view->setRect(TakeStripFromBoard(reading_, kViewHeight));
  reading_.window.setCaption(kDictationCaption);
  if (reportShown_) ShowReport(true);
}

void DictationDesk::Keep() {
  if (!On() || ports_.data == nullptr || lessonKey_.empty()) return;
  // The save is tried on each call, even after a failure; keepFailed_ silences only the notice,
  // which appears once in the life of the desk.
  if (ports_.data->Keep(KeptName(), dictation_->KeptBytes()) || keepFailed_) return;
  keepFailed_ = true;
  SetVerdict(kDictationNotKeptCaption);
}

}  // namespace vellumo
