#include "app/program.h"

#include "lesson/lesson_paths.h"

#include "board/subtitle_click.h"
#include "board/subtitle_loader.h"
#include "board/subtitle_scroller.h"
#include "playback/lesson_browser.h"
#include "playback/open_lesson.h"
#include "playback/play_clock.h"
#include "playback/play_pause.h"
#include "practice/speed.h"
#include "practice/text_size.h"
#include "reading/page_navigation.h"
#include "reading/reading_window_layout.h"

namespace vellumo {

Program::Program(PlayWindowForm& playWindow, ReadingWindowForm& readingWindow,
                 ProgramServices services)
    : play_(playWindow),
      reading_(readingWindow),
      services_(std::move(services)),
      desk_(*this,
            TimingDeskPorts{services_.files, services_.decoder, services_.cache, services_.saving,
                            services_.dialogs, services_.clipboard},
            reading_, state_, state_),
      dictation_(*this, services_.learnerData, services_.secondsNow, reading_, state_, state_),
      shadowing_(*this,
                 ShadowingPorts{services_.microphone, services_.takePlayer, services_.lineDecoder,
                                services_.learnerData, services_.work},
                 reading_, state_, state_),
      textSize_(kDefaultTextSize) {}

Program::~Program() {
  RunExitCleanUp();
}

void Program::Start(const StartPlace& place, const Remembered& remembered) {
  play_.folderBox.setFolder(place.folder);
  OnPlayWindowCreated();
  Restore(remembered);
  play_.playClock.setInterval(play_window::kPlayClockIntervalMs);
  play_.window.show();
  if (place.pointed) ListAndOpen(place.recording, place.positionSeconds);
  // Coming back where the learner left, the lesson waits there to be played on.
  if (place.leftOff) Pause();
}

void Program::OnPlayWindowCreated() {
  OpenReadingWindow();
  state_.PlayerControls.Store(play_.player.controls());
}

void Program::OpenReadingWindow() {
  OnReadingWindowCreated();
  reading_.window.show();
}

void Program::OnPlayWindowMoved() {
  DockReadingWindow(reading_.window, play_.window);
  reading_.window.setCaption(reading_window::kMovedCaption);
  ShowNoLessonTextNotice();
}

void Program::OnDriveChanged() {
  ShowDriveRoot(play_.driveBox, play_.folderBox);
}

void Program::OnFolderBoxLeftButtonReleased() {
  ListLessons(play_.folderBox, play_.lessonList, services_.files);
}

void Program::OnLessonSelected() {
  // Edits the learner keeps stay with their lesson, which stays selected.
  if (!desk_.MayLeaveLesson()) {
    play_.lessonList.selectItem(openLesson_);
    return;
  }
  recordingEnded_ = false;
  openLesson_ = play_.lessonList.selectedText();
  dictation_.LessonOpening(SelectedLessonKey(), openLesson_);
  shadowing_.LessonOpening(SelectedLessonKey(),
                           RecordingPath(play_.folderBox.folder(), openLesson_));
  TakeLessonText([this] {
    return OpenLesson(state_, play_, reading_, services_.files, services_.coverPicture,
                      LessonTextEncoding());
  });
  desk_.LessonOpened(OpenLessonFiles());
}

LessonFiles Program::OpenLessonFiles() {
  const std::string folder = play_.folderBox.folder();
  LessonFiles files;
  files.name = openLesson_;
  files.recording = RecordingPath(folder, openLesson_);
  files.lrc = LessonTextPath(folder, openLesson_);
  files.text = FoundLessonTextPath(services_.files, folder, openLesson_);
  files.plainText = PlainTextPath(folder, openLesson_);
  files.encoding = LessonTextEncoding();
  return files;
}

void Program::TakeLines(const std::string& lessonText) {
  TakeLessonText([&] {
    ShowLessonText(state_, reading_, lessonText, LessonTextForm::kTimeTags);
    return true;
  });
  // The board stands at the line of the moment at once, not after its opening steps.
  OnPlayClockTick();
}

void Program::PlayFrom(double ms) {
  if (state_.PlayerControls.IsEmpty()) return;
  recordingEnded_ = false;
  state_.PlayerControls->setCurrentPosition(ms / 1000.0);
  Resume();
}

void Program::TakeLessonText(const std::function<bool()>& read) {
  // Where the practice stood on the lines before means nothing on the new ones.
  keyLine_ = 0;
  practice_.ForgetLesson();
  const bool noticeShown = !lessonTextFound_;
  lessonTextFound_ = read();
  if (noticeShown && lessonTextFound_) reading_.window.setCaption(reading_window::kTipsCaption);
  if (languages_ != Languages::kBoth) SetLanguages(languages_);
  ShowPracticeMarks();
  dictation_.LinesTaken();
  shadowing_.LinesTaken();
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
  const double positionMs = PositionMs();
  if (PlayClockTick(state_, play_, reading_, services_.files, positionMs / 1000.0,
                    !practice_.KeepsLine())) {
    // After a jump the page is the one of the moment, not the one of the moment before.
    const int page = PageOfMoment(state_, state_.PlayPositionSeconds);
    if (page != state_.ShownPage) {
      ShowPage(state_, play_, reading_, services_.files, page, services_.coverPicture);
    }
  }
  // The board has caught up with the keys, unless the line a key started begins late in its
  // second: then the board steps to it when that second's line timer fires, and a key pressed
  // before then still counts from the line the key started.
  if (reading_.lineTimer.interval() == 0) keyLine_ = 0;
  Apply(WatchAt(positionMs));
  ShowSpokenWord(state_, state_, reading_.board, positionMs);
  desk_.OnClockTick();
  dictation_.OnClockTick(play_window::kPlayClockIntervalMs);
}

void Program::OnPlayPauseClicked() {
  recordingEnded_ = false;
  TogglePlayPause(state_, play_, reading_);
  practice_.Release();
  ShowPracticeMarks();
}

double Program::PositionMs() {
  return state_.PlayerControls.IsEmpty() ? 0.0 : state_.PlayerControls->currentPosition() * 1000.0;
}

LinePractice::Step Program::WatchAt(double positionMs) {
  return practice_.Watch(state_, state_.CurrentLineIndex, positionMs);
}

void Program::Pause() {
  if (state_.State == PlayState::kPlaying) TogglePlayPause(state_, play_, reading_);
}

void Program::Resume() {
  if (state_.State == PlayState::kPaused) TogglePlayPause(state_, play_, reading_);
}

void Program::StartLine(std::int32_t line) {
  recordingEnded_ = false;
  SeekToLine(state_, state_, line);
  if (line < 1 || line > state_.LineCount()) return;
  practice_.LineStarted(line);
  shadowing_.LineStarted(line);
  if (practice_.SentenceOn()) Resume();
  Apply(WatchAt(state_.SubtitleTimes[line]));
}

void Program::OnPracticeTimer() {
  Apply(practice_.OnTimer(state_, state_.CurrentLineIndex, PositionMs()));
}

void Program::Apply(LinePractice::Step step) {
  switch (step.kind) {
    case LinePractice::Step::kHold:
    case LinePractice::Step::kPauseToRepeat:
      Pause();
      // The line stays the current one, even when the clock had already moved on to the next.
      reading_.lineTimer.setInterval(0);
      if (state_.CurrentLineIndex != step.line) {
        StepSubtitleBoard(state_, state_, reading_.board, step.line - state_.CurrentLineIndex);
      }
      if (step.kind == LinePractice::Step::kHold) shadowing_.LineHeld(step.line);
      break;
    case LinePractice::Step::kPlayLine:
      SeekToLine(state_, state_, step.line);
      Resume();
      Apply(WatchAt(state_.SubtitleTimes[step.line]));
      return;
    case LinePractice::Step::kGoOn:
      break;
  }
  ShowPracticeMarks();
}

void Program::ShowPracticeMarks() {
  const OneBasedList<std::int32_t>& ids = state_.SubtitleBoardIds;
  const auto idOf = [&](std::int32_t line) {
    return line >= 1 && line <= ids.size() ? ids[state_.ShownLine(line)] : 0;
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
  Apply(WatchAt(PositionMs()));
}

void Program::SetSpeed(double speed) {
  practice_.SetRate(speed);
  if (!state_.PlayerControls.IsEmpty()) state_.PlayerControls->setRate(speed);
  Apply(WatchAt(PositionMs()));
}

void Program::SetTextSize(int pixels) {
  textSize_ = pixels;
  reading_.board.setTextSize(pixels);
  state_.SubtitleLineGap = ScaledLineGap(reading_window::kSubtitleLineGap, pixels);
  PlaceSubtitlesAgain(state_, state_, reading_.board);
}

void Program::SetLanguages(Languages languages) {
  languages_ = languages;
  ChooseLanguages(state_, state_, languages);
  PlaceSubtitlesAgain(state_, state_, reading_.board);
  ShowPracticeMarks();
}

bool Program::DoEditorAction(LearnerAction action) {
  switch (action) {
    case LearnerAction::kTimingEditor:
      desk_.ToggleEditor();
      return true;
    case LearnerAction::kAutomaticLines:
      desk_.MakeAutomaticLines();
      return true;
    case LearnerAction::kStampLine:
      desk_.StampNextLine();
      return true;
    case LearnerAction::kNudgeEarlier:
    case LearnerAction::kNudgeLater:
      desk_.NudgeCurrentLine(action == LearnerAction::kNudgeLater ? kNudgeMs : -kNudgeMs);
      return true;
    case LearnerAction::kSplitLine:
      desk_.SplitCurrentLine();
      return true;
    case LearnerAction::kJoinLines:
      desk_.JoinCurrentLine();
      return true;
    case LearnerAction::kShiftEarlier:
    case LearnerAction::kShiftLater:
      desk_.ShiftAllLines(action == LearnerAction::kShiftLater ? kShiftMs : -kShiftMs);
      return true;
    case LearnerAction::kUndo:
      desk_.Undo();
      return true;
    case LearnerAction::kRedo:
      desk_.Redo();
      return true;
    case LearnerAction::kSaveLessonText:
      desk_.Save();
      return true;
    case LearnerAction::kPasteText:
      desk_.PasteText();
      return true;
    default:
      return false;
  }
}

void Program::TogglePracticeMode(LearnerAction mode) {
  const bool wasOn = PracticeModeOn();
  // One at a time: the other gives way.
  if (mode == LearnerAction::kDictation && shadowing_.On()) shadowing_.Toggle();
  if (mode == LearnerAction::kShadowing && dictation_.On()) dictation_.Toggle();
  // The line plays alone before the desk asks for it.
  if (!wasOn) {
    sentenceBeforePracticeMode_ = practice_.SentenceOn();
    practice_.SetSentence(true);
  }
  if (mode == LearnerAction::kDictation) dictation_.Toggle();
  if (mode == LearnerAction::kShadowing) shadowing_.Toggle();
  if (!PracticeModeOn()) {
    practice_.SetSentence(sentenceBeforePracticeMode_);
    if (wasOn) Apply(WatchAt(PositionMs()));
  }
}

void Program::ShadowingEnded() {
  if (!PracticeModeOn()) practice_.SetSentence(sentenceBeforePracticeMode_);
}

void Program::OnLearnerAction(LearnerAction action) {
  if (DoEditorAction(action)) return;
  switch (action) {
    case LearnerAction::kDictation:
    case LearnerAction::kShadowing:
      TogglePracticeMode(action);
      return;
    case LearnerAction::kPlayTake:
      shadowing_.PlayBestTake();
      return;
    case LearnerAction::kRemoveTakes:
      shadowing_.RemoveTakes();
      return;
    case LearnerAction::kDictationReport:
      dictation_.ToggleReport();
      return;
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
      Apply(WatchAt(PositionMs()));
      return;
    case LearnerAction::kRepeatLine: {
      const bool waitingToRepeat = practice_.KeepsLine() && !practice_.IsHolding();
      practice_.CycleRepeat();
      // Turned off in the pause before a repeat, playback goes on.
      if (waitingToRepeat && practice_.RepeatTimes() == 0) Resume();
      Apply(WatchAt(PositionMs()));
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
    case LearnerAction::kTextEncoding:
      if (!play_.lessonList.selectedText().empty()) {
        SetLessonTextEncoding(NextTextEncoding(LessonTextEncoding()));
      }
      return;
    case LearnerAction::kPreviousLine:
    case LearnerAction::kNextLine:
    case LearnerAction::kReplayLine:
      // Keys pressed faster than the clock moves the board each count from the line the one
      // before started.
      keyLine_ = LineToSeek(state_.LineCount(), keyLine_ != 0 ? keyLine_ : state_.CurrentLineIndex,
                            action);
      StartLine(keyLine_);
      return;
    default:
      return;
  }
}

void Program::OnReadingWindowCreated() {
  DockReadingWindow(reading_.window, play_.window);
  state_.SubtitleLineGap = ScaledLineGap(reading_window::kSubtitleLineGap, textSize_);
}

void Program::OnReadingWindowResized() {
  LayOutReadingWindow(reading_, state_.SubtitleBoardIds);
  desk_.PlaceWaveform();
  dictation_.PlaceView();
  shadowing_.PlaceView();
  // Lines that come into sight on a larger board take the fade of their distance, and the current
  // line moves to the new middle.
  StepSubtitleBoard(state_, state_, reading_.board, 0);
  ShowNoLessonTextNotice();
}

void Program::ShowNoLessonTextNotice() {
  if (!lessonTextFound_) reading_.window.setCaption(kNoLessonTextCaption);
}

void Program::OnScreenModeClicked() {
  ToggleScreenMode(reading_, state_.SubtitleBoardIds);
  desk_.PlaceWaveform();
  dictation_.PlaceView();
  shadowing_.PlaceView();
}

void Program::OnShowPageClicked() {
  ShowPagePicture(state_, play_, reading_, services_.files);
}

void Program::OnPreviousPageClicked() {
  ShowPreviousPage(state_, play_, reading_, services_.files);
}

void Program::OnNextPageClicked() {
  ShowNextPage(state_, play_, reading_, services_.files, state_.SubtitleBoardIds);
}

void Program::OnLineTimer() {
  vellumo::OnLineTimer(state_, state_, reading_.board, reading_.lineTimer);
  keyLine_ = 0;  // the board is at the line now
}

void Program::OnOpenStateChange(OpenState newState) {
  if (newState == OpenState::kOpen) state_.CurrentMedia.Store(play_.player.currentMedia());
}

void Program::OnPlayStateChange(PlayerState newState) {
  // One play state, whoever changed the player: the player's own control bar, or the end of the
  // recording (which leaves it paused, so the next play/pause plays).
  const PlayState now =
      newState == PlayerState::kPlaying ? PlayState::kPlaying : PlayState::kPaused;
  recordingEnded_ = newState == PlayerState::kStopped;
  if (now != state_.State) {
    ShowPlayState(state_, play_, reading_, now);
    // Played on from outside: as when resumed by the program's own button.
    if (now == PlayState::kPlaying) {
      practice_.Release();
      ShowPracticeMarks();
    }
  }
  if (newState == PlayerState::kStopped) Apply(practice_.OnRecordingEnded(state_, PositionMs()));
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
    // A lesson played to its end comes back at its start.
    values.positionSeconds = recordingEnded_ ? 0.0 : PositionMs() / 1000.0;
  }
  values.speed = practice_.Rate();
  values.textSize = textSize_;
  // The sentence mode of dictation and shadowing is not the learner's choice.
  values.sentenceMode = PracticeModeOn() ? sentenceBeforePracticeMode_ : practice_.SentenceOn();
  values.repeatTimes = practice_.RepeatTimes();
  values.languages = languages_;
  values.lessonEncodings = lessonEncodings_;
  return values;
}

void Program::Restore(const Remembered& values) {
  practice_.SetSentence(values.sentenceMode);
  practice_.SetRepeatTimes(values.repeatTimes);
  languages_ = values.languages;
  lessonEncodings_ = values.lessonEncodings;
  if (values.textSize != textSize_) SetTextSize(values.textSize);
  if (values.speed != practice_.Rate()) SetSpeed(values.speed);
}

std::string Program::SelectedLessonKey() const {
  return LessonKey(RecordingPath(play_.folderBox.folder(), play_.lessonList.selectedText()));
}

TextEncoding Program::LessonTextEncoding() const {
  const std::string key = SelectedLessonKey();
  for (const LessonEncodingChoice& choice : lessonEncodings_) {
    if (choice.lesson == key) return choice.encoding;
  }
  return TextEncoding::kAutomatic;
}

void Program::SetLessonTextEncoding(TextEncoding encoding) {
  const std::string key = SelectedLessonKey();
  std::erase_if(lessonEncodings_,
                [&](const LessonEncodingChoice& choice) { return choice.lesson == key; });
  if (encoding != TextEncoding::kAutomatic) lessonEncodings_.push_back({key, encoding});
  if (lessonEncodings_.size() > kMostLessonEncodings)
    lessonEncodings_.erase(lessonEncodings_.begin());
  TakeLessonText(
      [&] { return LoadLessonText(state_, play_, reading_, services_.files, encoding); });
}

void Program::RunExitCleanUp() {
  if (cleanedUp_) return;
  cleanedUp_ = true;
  dictation_.Keep();
  if (services_.settings != nullptr) services_.settings->Write(Remember());
  state_.CurrentMedia.Release();
  state_.PlayerControls.Release();
  for (std::string& time : state_.PageTurnTimes) std::string().swap(time);
  state_.LessonTimeline::Clear();
  state_.SubtitleBoardIds.Clear();
  state_.SubtitleObjects.Clear();
}

}  // namespace vellumo
