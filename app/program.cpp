#include "app/program.h"

#include "board/subtitle_click.h"
#include "board/subtitle_scroller.h"
#include "playback/lesson_browser.h"
#include "playback/open_lesson.h"
#include "playback/play_clock.h"
#include "playback/play_pause.h"
#include "reading/function_window_layout.h"
#include "reading/page_navigation.h"

namespace vellumo {

Program::Program(PlayWindowForm& playWindow, FunctionWindowForm& functionWindow,
                 ProgramServices services)
    : play_(playWindow), reading_(functionWindow), services_(std::move(services)) {}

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
  OpenLesson(state_, play_, reading_, services_.files, services_.coverPicture);
}

void Program::ListAndOpen(std::string_view recording) {
  OnFolderBoxLeftButtonReleased();
  if (!recording.empty() && play_.lessonList.selectItem(recording)) OnLessonSelected();
}

void Program::OnPlayClockTick() {
  PlayClockTick(state_, play_, reading_, services_.files, !sentences_.IsHolding());
}

void Program::OnPlayPauseClicked() {
  TogglePlayPause(state_, play_, reading_);
  sentences_.Release();
}

void Program::StartLine(std::int32_t line) {
  SeekToLine(state_, line);
  if (!sentences_.IsOn() || line < 1 || line > state_.SubtitleTimes.size()) return;
  sentences_.Release();
  if (play_.playStateLabel.caption() == play_window::kPaused)
    TogglePlayPause(state_, play_, reading_);
  sentences_.LineStarted(state_, line);
}

void Program::OnSentenceTimer() {
  const double positionMs =
      state_.PlayerControls.IsEmpty() ? 0.0 : state_.PlayerControls->currentPosition() * 1000.0;
  if (!sentences_.EndReached(positionMs)) return;
  if (play_.playStateLabel.caption() == play_window::kPlaying) {
    TogglePlayPause(state_, play_, reading_);
  }
  // The line stays the current one, even when the clock had already moved on to the next.
  reading_.lineTimer.setInterval(0);
  if (state_.CurrentLineIndex != sentences_.Line()) {
    StepSubtitleBoard(state_, reading_.board, sentences_.Line() - state_.CurrentLineIndex);
  }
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
      sentences_.Toggle();
      return;
    default:
      StartLine(LineToSeek(state_, action));
  }
}

void Program::OnFunctionWindowCreated() {
  DockFunctionWindow(reading_.window, play_.window);
  state_.SubtitleLineGap = function_window::kSubtitleLineGap;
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

void Program::OnPlayStateChange(int /*newState*/) {}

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

void Program::RunExitCleanUp() {
  if (cleanedUp_) return;
  cleanedUp_ = true;
  state_.CurrentMedia.Release();
  state_.PlayerControls.Release();
  for (std::string& time : state_.PageTurnTimes) std::string().swap(time);
  state_.SubtitleTimes.Clear();
  state_.SubtitleBoardIds.Clear();
  std::string().swap(state_.FoundFileName);
  std::string().swap(state_.LessonTextName);
  state_.SubtitleObjects.Clear();
}

}  // namespace vellumo
