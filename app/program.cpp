/*
 * Ties the two windows, the player and the practice modes together. Handlers for clicks, timers
 * and player events change the one `state_`, which is timeline, board lines and play state at
 * once, and pass the news to the modes. Line practice decides what playback does next: a handler
 * has it watch a position through WatchAt, and Apply carries out the step it answers with. New
 * lesson lines, whether from opening a lesson, a mode's edit or another encoding, go through
 * TakeLessonText. Settings and learner data are written before the player and lines are released.
 */
#include "app/program.h"

#include <algorithm>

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
      modes_(*this, services_.files, services_.practice, reading_, state_, state_),
      textSize_(kDefaultTextSize) {}

Program::~Program() {
  RunExitCleanUp();
}

// Order matters here: the player's controls are stored before Restore, whose SetSpeed sets a rate
// only on controls that are there, and the remembered options are in force before the lesson
// opens, so its text is read in the learner's encoding and shown at their size.
void Program::Start(const StartPlace& place, const Remembered& remembered) {
  play_.folderBox.setFolder(place.folder);
  OnPlayWindowCreated();
  PlaceWindows(remembered);
  Restore(remembered);
  play_.playClock.setInterval(play_window::kPlayClockIntervalMs);
  play_.window.show();
  if (place.pointed) ListAndOpen(place.recording, place.positionSeconds);
  // Coming back where the learner left, the lesson waits there to be played on.
  if (place.leftOff) Pause();
}

void Program::PlaceWindows(const Remembered& remembered) {
  // The play window where it was; the reading window as large as it was, docked beside it.
  if (remembered.playWindow.width > 0) play_.window.placeOuter(remembered.playWindow);
  // The play window's rectangle is read after it was placed: at left 50 and 321 wide it puts the
  // reading window's left edge at 371. A remembered width of 0 leaves the window's size alone.
  if (remembered.readingWindow.width > 0) {
    const Rect play = play_.window.outerRect();
    reading_.window.placeOuter({play.left + play.width, play.top, remembered.readingWindow.width,
                                remembered.readingWindow.height});
  }
  DockReadingWindow(reading_.window, play_.window);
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
  // The notice is shown after this caption and so replaces it while the lesson has no text.
  reading_.window.setCaption(reading_window::kMovedCaption);
  ShowNoLessonTextNotice();
}

void Program::OnDriveChanged() {
  ShowDriveRoot(play_.driveBox, play_.folderBox);
}

void Program::OnFolderBoxLeftButtonReleased() {
  ListLessons(play_.folderBox, play_.lessonList, services_.files);
}

bool Program::MayLeaveLesson() {
  for (PracticeMode* mode : modes_.All()) {
    if (!mode->MayLeaveLesson()) return false;
  }
  return true;
}

void Program::OnLessonSelected() {
  // Edits the learner keeps stay with their lesson, which stays selected.
  if (!MayLeaveLesson()) {
    play_.lessonList.selectItem(openLesson_);
    return;
  }
  spot_.SetRecordingEnded(false);
  // Set before SelectedLessonFiles, which makes the paths from it; until here it named the lesson
  // before, which is what a refusal selects again.
  openLesson_ = play_.lessonList.selectedText();
  const LessonFiles lesson = SelectedLessonFiles();
  openLessonKey_ = lesson.key;
  listening_.LessonOpening(lesson.key);
  for (PracticeMode* mode : modes_.All()) mode->LessonOpening(lesson);
  TakeLessonText([this] {
    return OpenLesson(state_, play_, reading_, services_.files, services_.coverPicture,
                      LessonTextEncoding());
  });
  for (PracticeMode* mode : modes_.All()) mode->LessonOpened(lesson);
}

LessonFiles Program::SelectedLessonFiles() {
  const std::string folder = play_.folderBox.folder();
  LessonFiles files;
  // The key comes from the list's selection and the paths from `openLesson_`, so both must name
  // the same lesson when this runs.
  files.key = SelectedLessonKey();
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
    return std::string();
  });
  // The board stands at the sentence of the moment at once, not after its opening steps nor on
  // the title the new lines start at.
  ShowSentenceAt(PositionMs());
  OnPlayClockTick();
}

void Program::PlayAlone(double fromMs, double toMs) {
  if (state_.PlayerControls.IsEmpty()) return;
  MoveTo(fromMs);
  practice_.PlayAloneUntil(toMs, fromMs);
  Resume();
}

// try_emplace leaves a line that already has words untouched, so of two sets of times taken for
// the same line the first stays.
void Program::TakeWordTimes(std::unordered_map<std::int32_t, std::vector<WordStart>> words) {
  // A line's own word tags stay as its text gives them.
  for (auto& [line, starts] : words) state_.SubtitleWords.try_emplace(line, std::move(starts));
}

// The player counts in seconds, the positions passed around here in milliseconds: 12500 becomes
// 12.5. Callers first make sure that the player's controls are there, since this does not ask.
void Program::MoveTo(double ms) {
  spot_.SetRecordingEnded(false);
  state_.PlayerControls->setCurrentPosition(ms / 1000.0);
  listening_.MovedTo(ms);
}

void Program::PlayFrom(double ms) {
  if (state_.PlayerControls.IsEmpty()) return;
  MoveTo(ms);
  Resume();
}

void Program::TakeLessonText(const std::function<std::string()>& read) {
  // Where the practice stood on the lines before means nothing on the new ones.
  spot_.ForgetLines();
  practice_.ForgetLesson();
  const bool noticeShown = !lessonTextNotice_.empty();
  // Run at once, so callers may capture by reference; the answer is the notice to show, empty when
  // there is none.
  lessonTextNotice_ = read();
  if (noticeShown && lessonTextNotice_.empty()) {
    reading_.window.setCaption(reading_window::kTipsCaption);
  }
  if (languages_ != Languages::kBoth) SetLanguages(languages_);
  ShowPracticeMarks();
  for (PracticeMode* mode : modes_.All()) mode->LinesTaken();
}

void Program::ListAndOpen(std::string_view recording, double atSeconds) {
  OnFolderBoxLeftButtonReleased();
  if (recording.empty() || !play_.lessonList.selectItem(recording)) return;
  OnLessonSelected();
  if (atSeconds > 0.0 && !state_.PlayerControls.IsEmpty()) {
    MoveTo(atSeconds * 1000.0);
    ShowSentenceAt(atSeconds * 1000.0);
  }
}

void Program::ShowSentenceAt(double positionMs) {
  const std::int32_t line = state_.SentenceLine(state_.SentenceAt(positionMs));
  if (line != 0 && state_.SentenceOf(state_.CurrentLineIndex) != state_.SentenceOf(line)) {
    StepSubtitleBoard(state_, state_, reading_.board, line - state_.CurrentLineIndex);
  }
}

// One reading of the position serves the page, the log, the line practice and the spoken word, so
// they all judge the same moment.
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
  spot_.OnClockTick();
  listening_.Read(positionMs, practice_.Rate());
  Apply(WatchAt(positionMs));
  ShowSpokenWord(state_, state_, reading_.board, positionMs);
  // The modes get the timer's set interval, 100 ms, not a measured time; Start sets the timer from
  // the same constant, so the two stay in step.
  for (PracticeMode* mode : modes_.All()) mode->OnClockTick(play_window::kPlayClockIntervalMs);
}

void Program::OnUnitPressed(UnitPress press) {
  switch (press) {
    case UnitPress::kPlayPause:
      OnPlayPauseClicked();
      return;
    case UnitPress::kScreenMode:
      OnScreenModeClicked();
      return;
    case UnitPress::kShowPage:
      OnShowPageClicked();
      return;
    case UnitPress::kPreviousPage:
      OnPreviousPageClicked();
      return;
    case UnitPress::kNextPage:
      OnNextPageClicked();
      return;
    case UnitPress::kNothing:
      return;
  }
}

void Program::OnPlayPauseClicked() {
  spot_.SetRecordingEnded(false);
  TogglePlayPause(state_, play_, reading_);
  practice_.Release();
  ShowPracticeMarks();
}

double Program::PositionMs() {
  return state_.PlayerControls.IsEmpty() ? 0.0 : state_.PlayerControls->currentPosition() * 1000.0;
}

std::int32_t Program::SentenceLineNow() {
  return state_.SentenceLine(std::max(1, spot_.SentenceNow(state_, PositionMs())));
}

LinePractice::Step Program::WatchAt(double positionMs) {
  return practice_.Watch(state_, positionMs);
}

void Program::Pause() {
  // The toggle works both ways, so without asking for the state first a second Pause would start
  // playback again.
  if (state_.State == PlayState::kPlaying) TogglePlayPause(state_, play_, reading_);
}

void Program::Resume() {
  if (state_.State == PlayState::kPaused) TogglePlayPause(state_, play_, reading_);
}

void Program::StartLine(std::int32_t line) {
  spot_.SetRecordingEnded(false);
  SeekToLine(state_, state_, line);
  // A line outside 1 to LineCount ends here, before the times are indexed with it and before the
  // practice and the modes hear of it.
  if (line < 1 || line > state_.LineCount()) return;
  listening_.MovedTo(state_.SubtitleTimes[line]);
  // A translation clicked starts its sentence; a header, only the recording's start.
  const std::int32_t sentenceLine = state_.SentenceLine(state_.SentenceOf(line));
  practice_.LineStarted(sentenceLine);
  // A header belongs to no sentence and gives 0 above: the line practice gets that 0, the modes
  // get the header's own line.
  for (PracticeMode* mode : modes_.All())
    mode->LineStarted(sentenceLine != 0 ? sentenceLine : line);
  if (practice_.SentenceOn()) Resume();
  Apply(WatchAt(state_.SubtitleTimes[line]));
}

void Program::OnPracticeTimer() {
  Apply(practice_.OnTimer(state_, PositionMs()));
}

// Playing a line again can itself lead to another step, so this goes round until the step is
// something else. kPause stops and no more; kHold and kPauseToRepeat also bring the board back to
// the line heard; a step of another kind only has the marks drawn again.
void Program::Apply(LinePractice::Step step) {
  // A line played again (a repeat, or the range's start) is watched from its start: the step
  // there is taken in turn.
  while (step.kind == LinePractice::Step::kPlayLine) {
    SeekToLine(state_, state_, step.line);
    listening_.MovedTo(state_.SubtitleTimes[step.line]);
    Resume();
    step = WatchAt(state_.SubtitleTimes[step.line]);
  }
  if (step.kind == LinePractice::Step::kPause) Pause();
  if (step.kind == LinePractice::Step::kHold || step.kind == LinePractice::Step::kPauseToRepeat) {
    Pause();
    // The sentence stays the current one, even when the clock had already moved on to the next.
    reading_.lineTimer.setInterval(0);
    if (state_.SentenceOf(state_.CurrentLineIndex) != state_.SentenceOf(step.line)) {
      StepSubtitleBoard(state_, state_, reading_.board, step.line - state_.CurrentLineIndex);
    }
    // Before a repeat the line is not over yet, so the modes hear of it only when it is held.
    if (step.kind == LinePractice::Step::kHold) {
      for (PracticeMode* mode : modes_.All()) mode->LineHeld(step.line);
    }
  }
  ShowPracticeMarks();
}

void Program::ShowPracticeMarks() {
  const OneBasedList<std::int32_t>& ids = state_.SubtitleBoardIds;
  // A mark goes on the unit of the line that ShownLine gives for the one asked; a line outside the
  // list, such as 0 for none, gives id 0.
  const auto idOf = [&](std::int32_t line) {
    return line >= 1 && line <= ids.size() ? ids[state_.ShownLine(line)] : 0;
  };
  reading_.board.setNote(idOf(practice_.Line()), practice_.PlayCount());
  // With only a start marked, the bar covers that one sentence; with no start, its first id is 0.
  const std::optional<std::int32_t> start = practice_.RangeStart();
  const std::optional<std::int32_t> end = practice_.RangeEnd();
  // The bar takes in the last sentence's translation too.
  const std::int32_t last =
      state_.SentenceLastLine(state_.SentenceOf(end ? *end : start.value_or(0)));
  reading_.board.setRangeBar(start ? idOf(*start) : 0, idOf(last));
}

void Program::MarkRange() {
  // The range is made from the lines where playback is, so playback is inside it: it loops from
  // the end of its last line.
  practice_.MarkRange(SentenceLineNow());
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
  // The gap follows the text size, and the lines already on the board keep their old places until
  // they are placed again.
  state_.SubtitleLineGap = ScaledLineGap(reading_window::kSubtitleLineGap, pixels);
  PlaceSubtitlesAgain(state_, state_, reading_.board);
}

void Program::SetLongLinesFitted(bool fitted) {
  longLinesFitted_ = fitted;
  reading_.board.setLongLinesFitted(fitted);
}

void Program::SetLanguages(Languages languages) {
  languages_ = languages;
  ChooseLanguages(state_, state_, languages);
  PlaceSubtitlesAgain(state_, state_, reading_.board);
  ShowPracticeMarks();
}

bool Program::DoModeAction(LearnerAction action) {
  for (PracticeMode* mode : modes_.All()) {
    // A mode without a turn key gives nullopt, which equals no action, so it falls through to
    // OnAction. The first mode to take the action ends the search, in the order of the list.
    if (mode->TurnKey() == action) {
      // Turned off, playback goes on as the learner's own options say.
      if (turns_.Toggle(*mode)) Apply(WatchAt(PositionMs()));
      return true;
    }
    if (mode->OnAction(action)) return true;
  }
  return false;
}

void Program::OnLearnerAction(LearnerAction action) {
  if (DoModeAction(action)) return;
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
      Apply(WatchAt(PositionMs()));
      return;
    case LearnerAction::kRepeatLine: {
      // Read before CycleRepeat changes the count. KeepsLine is true while a line is held and
      // while it waits to be heard again; taking out the first leaves the second.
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
    case LearnerAction::kFitLongLines:
      SetLongLinesFitted(!longLinesFitted_);
      return;
    case LearnerAction::kTextEncoding:
      if (!play_.lessonList.selectedText().empty()) {
        SetLessonTextEncoding(NextTextEncoding(LessonTextEncoding()));
      }
      return;
    case LearnerAction::kPreviousLine:
    case LearnerAction::kNextLine:
    case LearnerAction::kReplayLine:
      StartLine(spot_.LineToStart(action, state_, PositionMs()));
      return;
    default:
      return;
  }
}

void Program::OnReadingWindowCreated() {
  DockReadingWindow(reading_.window, play_.window);
  // Restore calls SetTextSize only for a size other than the one in force, so the gap for the
  // default size is worked out here.
  state_.SubtitleLineGap = ScaledLineGap(reading_window::kSubtitleLineGap, textSize_);
}

void Program::OnReadingWindowResized() {
  LayOutReadingWindow(reading_, state_.SubtitleBoardIds);
  PlaceModeViews();
  // Lines that come into sight on a larger board take the fade of their distance, and the current
  // line moves to the new middle.
  StepSubtitleBoard(state_, state_, reading_.board, 0);
  ShowNoLessonTextNotice();
}

void Program::ShowNoLessonTextNotice() {
  if (!lessonTextNotice_.empty()) reading_.window.setCaption(lessonTextNotice_);
}

void Program::OnScreenModeClicked() {
  ToggleScreenMode(reading_, state_.SubtitleBoardIds);
  PlaceModeViews();
}

void Program::PlaceModeViews() {
  for (PracticeMode* mode : modes_.All()) mode->PlaceView();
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
  // Without the namespace the name would mean this method, not the free function that works on the
  // board.
  vellumo::OnLineTimer(state_, state_, reading_.board, reading_.lineTimer);
  spot_.OnLineTimer();
}

void Program::OnOpenStateChange(OpenState newState) {
  if (newState == OpenState::kOpen) state_.CurrentMedia.Store(play_.player.currentMedia());
}

void Program::OnPlayStateChange(PlayerState newState) {
  // One play state, whoever changed the player: the player's own control bar, or the end of the
  // recording (which leaves it paused, so the next play/pause plays).
  const PlayState now =
      newState == PlayerState::kPlaying ? PlayState::kPlaying : PlayState::kPaused;
  spot_.SetRecordingEnded(newState == PlayerState::kStopped);
  if (now != state_.State) {
    ShowPlayState(state_, play_, reading_, now);
    if (now == PlayState::kPaused) listening_.Keep();
    // Played on from outside: as when resumed by the program's own button.
    if (now == PlayState::kPlaying) {
      practice_.Release();
      ShowPracticeMarks();
    }
  }
  // Asked apart from the change above, since the end can come when the state is already paused.
  // The log takes the end before Apply, which may move playback back to a line's start.
  if (newState == PlayerState::kStopped) {
    listening_.ReachedEnd(PositionMs());
    Apply(practice_.OnRecordingEnded(state_, PositionMs()));
  }
}

void Program::OnObjectEvent(std::int32_t id, std::int32_t /*detail*/) {
  // A click event names no unit, so OnClickEvent works from the one noted here last.
  state_.PointedSubtitleId = id;
}

void Program::OnClickEvent(std::int32_t /*detail*/) {
  StartLine(PointedLine(state_));
}

void Program::EndProgram() {
  // Clean-up comes before the process ends, while the windows and the player can still be read for
  // the settings.
  RunExitCleanUp();
  services_.process.EndProcess(0);
}

Remembered Program::Remember() {
  Remembered values;
  values.folder = play_.folderBox.folder();
  if (!state_.CurrentMedia.IsEmpty()) {
    values.lesson = play_.lessonList.selectedText();
    // A lesson played to its end comes back at its start.
    values.positionSeconds = spot_.RecordingEnded() ? 0.0 : PositionMs() / 1000.0;
  }
  values.speed = practice_.Rate();
  values.textSize = textSize_;
  // The sentence mode of dictation and shadowing is not the learner's choice.
  values.sentenceMode = turns_.LearnerSentence();
  values.repeatTimes = practice_.RepeatTimes();
  values.languages = languages_;
  values.longLinesFitted = longLinesFitted_;
  values.lessonEncodings = lessonEncodings_;
  values.playWindow = play_.window.outerRect();
  values.readingWindow = reading_.window.outerRect();
  return values;
}

void Program::Restore(const Remembered& values) {
  practice_.SetSentence(values.sentenceMode);
  practice_.SetRepeatTimes(values.repeatTimes);
  // Only noted, not put on the board: Start restores before a lesson opens, and TakeLessonText
  // applies the choice to the lines that come.
  languages_ = values.languages;
  lessonEncodings_ = values.lessonEncodings;
  if (values.longLinesFitted != longLinesFitted_) SetLongLinesFitted(values.longLinesFitted);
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
  // Taking out the old choice and adding the new one at the end keeps the list in order of change,
  // so the one dropped when it grows too long is the oldest. Automatic is not stored, as it is the
  // answer for a lesson that is not in the list.
  std::erase_if(lessonEncodings_,
                [&](const LessonEncodingChoice& choice) { return choice.lesson == key; });
  if (encoding != TextEncoding::kAutomatic) lessonEncodings_.push_back({key, encoding});
  if (lessonEncodings_.size() > kMostLessonEncodings)
    lessonEncodings_.erase(lessonEncodings_.begin());
  TakeLessonText(
      [&] { return LoadLessonText(state_, play_, reading_, services_.files, encoding); });
}

void Program::KeepLearnerData() {
  for (PracticeMode* mode : modes_.All()) mode->Keep();
  listening_.Keep();
}

void Program::RunExitCleanUp() {
  // Both EndProgram and the destructor come here; the second call finds the flag and does nothing.
  if (cleanedUp_) return;
  cleanedUp_ = true;
  KeepLearnerData();
  // Written before the releases below, because Remember reads the position from the player and
  // asks for the current media.
  if (services_.settings != nullptr) services_.settings->Write(Remember());
  state_.CurrentMedia.Release();
  state_.PlayerControls.Release();
  // Swapping with an empty string gives the text's memory back, where clear may keep it.
  for (std::string& time : state_.PageTurnTimes) std::string().swap(time);
  state_.LessonTimeline::Clear();
  state_.SubtitleBoardIds.Clear();
  state_.SubtitleObjects.Clear();
}

}  // namespace vellumo
