#include "app/program.h"

#include "board/subtitle_click.h"
#include "board/subtitle_loader.h"
#include "board/subtitle_scroller.h"
#include "playback/lesson_browser.h"
#include "playback/open_lesson.h"
#include "playback/play_clock.h"
#include "playback/play_pause.h"
#include "practice/speed.h"
#include "practice/text_size.h"
#include "reading/function_window_layout.h"
#include "reading/page_navigation.h"

namespace vellumo {

Program::Program(PlayWindowForm& playWindow, FunctionWindowForm& functionWindow,
                 ProgramServices services)
    : play_(playWindow),
      reading_(functionWindow),
      services_(std::move(services)),
      textSize_(kDefaultTextSize) {}

Program::~Program() {
  RunExitCleanUp();
}

void Program::OnPlayWindowCreated() {
  OpenFunctionWindow();
  state_.PlayerControls.Store(play_.player.controls());
}

void Program::OpenFunctionWindow() {
  OnFunctionWindowCreated();
  reading_.window.show();
}

void Program::OnPlayWindowMoved() {
  DockFunctionWindow(reading_.window, play_.window);
  reading_.window.setCaption(function_window::kMovedCaption);
}

void Program::OnDriveChanged() {
  ShowDriveRoot(play_.driveBox, play_.folderBox);
}

void Program::OnFolderBoxLeftButtonReleased() {
  ListLessons(state_, play_.folderBox, play_.lessonList, services_.files);
}

void Program::OnLessonSelected() {
  practice_.ForgetLesson();
  OpenLesson(state_, play_, reading_, services_.files, services_.coverPicture);
  if (languages_ != Languages::kBoth) SetLanguages(languages_);
  ShowPracticeMarks();
}

void Program::ListAndOpen(std::string_view recording, double atSeconds) {
  OnFolderBoxLeftButtonReleased();
  if (recording.empty() || !play_.lessonList.selectItem(recording)) return;
  OnLessonSelected();
  if (atSeconds > 0.0 && !state_.PlayerControls.IsEmpty()) {
    state_.PlayerControls->setCurrentPosition(atSeconds);
  }
}

void Program::OnPlayClockTick() {
  // A line held at its end, or waiting to be heard again, stays the current one.
  PlayClockTick(state_, play_, reading_, services_.files, !practice_.KeepsLine());
  Apply(practice_.Watch(state_, PositionMs()));
}

void Program::OnPlayPauseClicked() {
  TogglePlayPause(state_, play_, reading_);
  practice_.Release();
  ShowPracticeMarks();
}

double Program::PositionMs() {
  return state_.PlayerControls.IsEmpty() ? 0.0 : state_.PlayerControls->currentPosition() * 1000.0;
}

void Program::Pause() {
  if (play_.playStateLabel.caption() == play_window::kPlaying) {
    TogglePlayPause(state_, play_, reading_);
  }
}

void Program::Resume() {
  if (play_.playStateLabel.caption() == play_window::kPaused) {
    TogglePlayPause(state_, play_, reading_);
  }
}

void Program::StartLine(std::int32_t line) {
  SeekToLine(state_, line);
  if (line < 1 || line > state_.SubtitleTimes.size()) return;
  practice_.LineStarted(line);
  if (practice_.SentenceOn()) Resume();
  Apply(practice_.Watch(state_, state_.SubtitleTimes[line]));
}

void Program::OnPracticeTimer() {
  Apply(practice_.OnTimer(state_, PositionMs()));
}

void Program::Apply(LinePractice::Step step) {
  switch (step.kind) {
    case LinePractice::Step::kHold:
    case LinePractice::Step::kPauseToRepeat:
      Pause();
      // The line stays the current one, even when the clock had already moved on to the next.
      reading_.lineTimer.setInterval(0);
      if (state_.CurrentLineIndex != step.line) {
        StepSubtitleBoard(state_, reading_.board, step.line - state_.CurrentLineIndex);
      }
      break;
    case LinePractice::Step::kPlayLine:
      SeekToLine(state_, step.line);
      Resume();
      Apply(practice_.Watch(state_, state_.SubtitleTimes[step.line]));
      return;
    case LinePractice::Step::kGoOn:
      break;
  }
  ShowPracticeMarks();
}

void Program::ShowPracticeMarks() {
  const OneBasedList<std::int32_t>& ids = state_.SubtitleBoardIds;
  const auto idOf = [&](std::int32_t line) {
    return line >= 1 && line <= ids.size() ? ids[ShownLine(state_, line)] : 0;
  };
  reading_.board.setNote(idOf(practice_.Line()), practice_.PlayCount());
  const std::optional<std::int32_t> start = practice_.RangeStart();
  const std::optional<std::int32_t> end = practice_.RangeEnd();
  reading_.board.setRangeBar(start ? idOf(*start) : 0, idOf(end ? *end : start.value_or(0)));
}

void Program::MarkRange() {
  // The range is made from the lines where playback is, so playback is inside it: it loops from
  // the end of its last line.
  practice_.MarkRange(state_.CurrentLineIndex);
  Apply(practice_.Watch(state_, PositionMs()));
}

void Program::SetSpeed(double speed) {
  practice_.SetRate(speed);
  if (!state_.PlayerControls.IsEmpty()) state_.PlayerControls->setRate(speed);
  Apply(practice_.Watch(state_, PositionMs()));
}

void Program::SetTextSize(int pixels) {
  textSize_ = pixels;
  reading_.board.setTextSize(pixels);
  state_.SubtitleLineGap = ScaledLineGap(function_window::kSubtitleLineGap, pixels);
  PlaceSubtitlesAgain(state_, reading_.board);
}

void Program::SetLanguages(Languages languages) {
  languages_ = languages;
  ChooseLanguages(state_, languages);
  PlaceSubtitlesAgain(state_, reading_.board);
  ShowPracticeMarks();
}

void Program::OnLearnerAction(LearnerAction action) {
  switch (action) {
    case LearnerAction::kPlayPause:
      OnPlayPauseClicked();
      return;
    case LearnerAction::kPreviousPage:
      OnPreviousPageClicked();
      return;
    case LearnerAction::kNextPage:
      OnNextPageClicked();
      return;
    case LearnerAction::kSentenceMode:
      practice_.ToggleSentence();
      Apply(practice_.Watch(state_, PositionMs()));
      return;
    case LearnerAction::kRepeatLine: {
      const bool waitingToRepeat = practice_.KeepsLine() && !practice_.IsHolding();
      practice_.CycleRepeat();
      // Turned off in the pause before a repeat, playback goes on.
      if (waitingToRepeat && practice_.RepeatTimes() == 0) Resume();
      Apply(practice_.Watch(state_, PositionMs()));
      return;
    }
    case LearnerAction::kMarkRange:
      MarkRange();
      return;
    case LearnerAction::kSlower:
    case LearnerAction::kFaster:
    case LearnerAction::kNormalSpeed:
      SetSpeed(NextSpeed(practice_.Rate(), action));
      return;
    case LearnerAction::kLanguages:
      SetLanguages(NextLanguages(languages_));
      return;
    case LearnerAction::kLargerText:
    case LearnerAction::kSmallerText:
    case LearnerAction::kDefaultText:
      SetTextSize(NextTextSize(textSize_, action));
      return;
    case LearnerAction::kPreviousLine:
    case LearnerAction::kNextLine:
    case LearnerAction::kReplayLine:
      StartLine(LineToSeek(state_, action));
      return;
  }
}

void Program::OnFunctionWindowCreated() {
  DockFunctionWindow(reading_.window, play_.window);
  state_.SubtitleLineGap = ScaledLineGap(function_window::kSubtitleLineGap, textSize_);
}

void Program::OnFunctionWindowResized() {
  LayOutFunctionWindow(reading_, state_.SubtitleBoardIds);
}

void Program::OnScreenModeClicked() {
  ToggleScreenMode(reading_, state_.SubtitleBoardIds);
}

void Program::OnShowPageClicked() {
  ShowPagePicture(play_, reading_, services_.files);
}

void Program::OnPreviousPageClicked() {
  ShowPreviousPage(play_, reading_, services_.files);
}

void Program::OnNextPageClicked() {
  ShowNextPage(play_, reading_, services_.files, state_.SubtitleBoardIds);
}

void Program::OnLineTimer() {
  vellumo::OnLineTimer(state_, reading_.board, reading_.lineTimer);
}

void Program::OnOpenStateChange(int newState) {
  if (newState == kMediaOpen) state_.CurrentMedia.Store(play_.player.currentMedia());
}

void Program::OnPlayStateChange(int newState) {
  if (newState == kPlayStateStopped) Apply(practice_.OnRecordingEnded(state_, PositionMs()));
}

void Program::OnObjectEvent(std::int32_t id, std::int32_t /*detail*/) {
  state_.PointedSubtitleId = id;
}

void Program::OnClickEvent(std::int32_t /*detail*/) {
  StartLine(PointedLine(state_));
}

void Program::EndProgram() {
  RunExitCleanUp();
  services_.process.EndProcess(0);
}

Remembered Program::Remember() {
  Remembered values;
  values.folder = play_.folderBox.folder();
  if (!state_.CurrentMedia.IsEmpty()) {
    values.lesson = play_.lessonList.selectedText();
    values.positionSeconds = PositionMs() / 1000.0;
  }
  values.speed = practice_.Rate();
  values.textSize = textSize_;
  values.sentenceMode = practice_.SentenceOn();
  values.repeatTimes = practice_.RepeatTimes();
  values.languages = languages_;
  return values;
}

void Program::Restore(const Remembered& values) {
  practice_.SetSentence(values.sentenceMode);
  practice_.SetRepeatTimes(values.repeatTimes);
  languages_ = values.languages;
  if (values.textSize != textSize_) SetTextSize(values.textSize);
  if (values.speed != practice_.Rate()) SetSpeed(values.speed);
}

void Program::RunExitCleanUp() {
  if (cleanedUp_) return;
  cleanedUp_ = true;
  if (services_.settings != nullptr) WriteRemembered(*services_.settings, Remember());
  state_.CurrentMedia.Release();
  state_.PlayerControls.Release();
  for (std::string& time : state_.PageTurnTimes) std::string().swap(time);
  state_.SubtitleTimes.Clear();
  state_.SubtitleLinesBySecond.clear();
  state_.SubtitleBoardIds.Clear();
  std::string().swap(state_.FoundFileName);
  std::string().swap(state_.LessonTextName);
  state_.SubtitleObjects.Clear();
}

}  // namespace vellumo
