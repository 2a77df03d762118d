// The program: its shared state, its two windows and the handlers of all their events.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/heard_lessons.h"
#include "app/learner_settings.h"
#include "app/mode_turns.h"
#include "app/practice_modes.h"
#include "app/start_place.h"
#include "lesson/animation_board.h"
#include "lesson/media_player.h"
#include "lesson/play_window_form.h"
#include "lesson/reading_window_form.h"
#include "lesson/shared_state.h"
#include "lesson/window_units.h"
#include "platform/controls.h"
#include "platform/file_system.h"
#include "practice/languages.h"
#include "practice/learner_action.h"
#include "practice/line_practice.h"
#include "practice/play_spot.h"
#include "practice/remembered.h"

namespace vellumo {

struct ProgramServices {
  FileSystem& files;
  ProcessEnd& process;
  Timer& practiceTimer;  // armed for the end of a line that is practised
  // JPEG bytes shown as page 1 of a lesson without one, built into the program: kept by the
  // front end for the program's life.
  std::string_view coverPicture;
  // Where the learner's settings are kept at the end, if anywhere.
  LearnerSettings* settings = nullptr;
  PracticePorts practice = {};
};

class Program : public MediaPlayerEvents, public AnimationBoardEvents, private PracticeHost {
 public:
  Program(PlayWindowForm& playWindow, ReadingWindowForm& readingWindow, ProgramServices services);
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  SharedState& state() { return state_; }
  const SharedState& state() const { return state_; }

  // The program's start-up steps, in this order: the folder box opens at `place`, the play window
  // is created (it opens the reading window and takes the player's controls), the practice
  // settings of `remembered` are taken, the play clock is armed, the play window is shown, and the
  // place's lessons are listed and its recording opened where the place says.
  void Start(const StartPlace& place, const Remembered& remembered);

  // The play window.
  void OnPlayWindowCreated();
  void OnPlayWindowMoved();
  // Edits not saved are saved, dropped or kept as the learner answers; false keeps the window.
  bool OnPlayWindowMayClose() { return MayLeaveLesson(); }
  void OnPlayWindowDestroyed() { EndProgram(); }
  void OnDriveChanged();
  void OnFolderBoxLeftButtonReleased();
  void OnLessonSelected();
  // Where the user pointed at start: lists the current folder's recordings as a release over the
  // folder box does, then opens `recording` as if chosen from the list. An empty name, or one the
  // folder does not list, opens nothing.
  // `atSeconds` is where the opened recording starts.
  void ListAndOpen(std::string_view recording, double atSeconds = 0.0);
  void OnPlayClockTick();
  void OnPlayPauseClicked();  // from either window's play/pause button
  // A button of either window was pressed: what its row in the window's table says it does.
  void OnUnitPressed(UnitPress press);
  void OnLearnerAction(LearnerAction action);  // a key in either window

  // The reading window.
  void OnReadingWindowCreated();
  void OnReadingWindowResized();
  bool OnReadingWindowMayClose() { return MayLeaveLesson(); }
  void OnReadingWindowDestroyed() { EndProgram(); }
  void OnScreenModeClicked();
  void OnShowPageClicked();
  void OnPreviousPageClicked();
  void OnNextPageClicked();
  void OnLineTimer();
  void OnPracticeTimer();
  // The timing editor's waveform: a press, a move while pressed and a release, at column `x`.
  void OnWaveformPressed(int x) { modes_.timing.OnWaveformPressed(x); }
  void OnWaveformDragged(int x) { modes_.timing.OnWaveformDragged(x); }
  void OnWaveformReleased(int x) { modes_.timing.OnWaveformReleased(x); }
  // Dictation's box: Enter and Tab.
  void OnDictationEntered() { modes_.dictation.OnEnter(); }
  void OnDictationHint() { modes_.dictation.OnHint(); }
  const PracticeModes& Modes() const { return modes_; }
  const LinePractice& Practice() const { return practice_; }
  // What the learner's data of the open lesson is kept by; "" before one is open.
  const std::string& OpenLessonKey() const { return openLessonKey_; }
  // What of the open recording has been heard.
  const ListeningLog& Listening() const { return listening_.Log(); }
  Languages ShownLanguages() const { return languages_; }
  bool LongLinesFitted() const { return longLinesFitted_; }
  int TextSize() const { return textSize_; }
  // How the selected lesson's text is read: as the guess says, or as the learner chose for it.
  TextEncoding LessonTextEncoding() const;
  // Where the learner is and how they practise, to come back at the next start.
  Remembered Remember();
  // Takes the practice settings of `values` (where to start is the start's own business).
  void Restore(const Remembered& values);

  // The player.
  void OnOpenStateChange(OpenState newState) override;
  void OnPlayStateChange(PlayerState newState) override;

  // The board.
  void OnObjectEvent(std::int32_t id, std::int32_t detail) override;
  void OnClickEvent(std::int32_t detail) override;

  // What the learner did is kept in their data folder now, as at the end (a page hidden may never
  // come back).
  void KeepLearnerData();
  // Runs the exit clean-up and ends the process with exit code 0.
  void EndProgram();
  // Releases the player references and frees the lists; runs once, however the end comes.
  void RunExitCleanUp();

 private:
  void OpenReadingWindow();
  // The windows where `remembered` says they were.
  void PlaceWindows(const Remembered& remembered);
  // A line started by a click or a line key; in sentence mode it plays alone.
  void StartLine(std::int32_t line);
  // What the practice makes of playback at `positionMs`.
  LinePractice::Step WatchAt(double positionMs);
  void Pause();
  void Resume();
  // Playback moves to `ms` into the recording (the player is there to be moved).
  void MoveTo(double ms);
  // Does what the practice asks at a line's end (and at the ends a step leads to), and shows
  // where it stands.
  void Apply(LinePractice::Step step);
  // The repeat count beside its line and the A–B bar, as they are now.
  void ShowPracticeMarks();
  void MarkRange();
  void SetSpeed(double speed);
  void SetTextSize(int pixels);
  void SetLanguages(Languages languages);
  void SetLongLinesFitted(bool fitted);
  // Puts the lesson text `read` gives on the board afresh (it returns the notice that there is
  // none, or none that can be read; empty when there was one), the practice starting over on its
  // lines and the learner's languages and marks shown on them.
  void TakeLessonText(const std::function<std::string()>& read);
  // Reads the selected lesson's text in `encoding` from now on, and remembers the choice.
  void SetLessonTextEncoding(TextEncoding encoding);
  // The key the choices of the selected lesson are kept by.
  std::string SelectedLessonKey() const;
  // The selected lesson's files.
  LessonFiles SelectedLessonFiles();
  bool MayLeaveLesson();
  // A practice mode's key; false for a key that is no mode's.
  bool DoModeAction(LearnerAction action);

  // What the practice modes ask of the program.
  void PlayLine(std::int32_t line) override { StartLine(line); }
  void PlayFrom(double ms) override;
  double PositionMs() override;
  std::int32_t SentenceLineNow() override;
  double Rate() override { return practice_.Rate(); }
  int PageShown() override { return state_.ShownPage; }
  void TakeLines(const std::string& lessonText) override;
  void LayOutAgain() override { OnReadingWindowResized(); }
  void ModeEnded() override { turns_.Ended(); }
  void PlayAlone(double fromMs, double toMs) override;
  void TakeWordTimes(std::unordered_map<std::int32_t, std::vector<WordStart>> words) override;

  SharedState state_;
  PlayWindowForm& play_;
  ReadingWindowForm& reading_;
  ProgramServices services_;
  LinePractice practice_{services_.practiceTimer};
  Languages languages_ = Languages::kBoth;
  bool longLinesFitted_ = false;
  std::vector<LessonEncodingChoice> lessonEncodings_;
  PracticeModes modes_;
  ModeTurns turns_{practice_, modes_.All()};
  PlaySpot spot_{reading_.lineTimer};
  HeardLessons listening_{services_.practice.data};
  std::string openLesson_;  // the lesson list's entry of the open lesson
  std::string openLessonKey_;
  int textSize_;
  // The board shows the sentence being spoken at `positionMs` (a lesson come back to, new lines).
  void ShowSentenceAt(double positionMs);
  // Each mode's strip in its place after a layout.
  void PlaceModeViews();
  // The notice that the open lesson has no lesson text stays over the window's other captions
  // until the next lesson opens.
  void ShowNoLessonTextNotice();

  std::string lessonTextNotice_;
  bool cleanedUp_ = false;
};

}  // namespace vellumo
