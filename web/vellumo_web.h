// The whole program put together in a web page: the play window's and the reading window's units
// as the page's elements, the board on a canvas, the recording on an <audio>, the files the
// learner gave in the page's own file system, the settings in the browser's storage.
#pragma once

#include <memory>
#include <string>

#include "app/key_table.h"
#include "app/learner_settings.h"
#include "app/program.h"
#include "platform/host_file_system.h"
#include "web/audio_player.h"
#include "web/browser_storage.h"
#include "web/canvas_board.h"
#include "web/dictation_strip.h"
#include "web/dom_units.h"
#include "web/page_dialogs.h"
#include "web/page_microphone.h"
#include "web/page_saving.h"
#include "web/page_speech.h"
#include "web/practice_strips.h"
#include "web/soon_work.h"
#include "web/sound_decoding.h"
#include "web/take_playback.h"

namespace vellumo::web {

// A page is never ended by the program: the browser's tab is closed by the learner.
class PageStays : public ProcessEnd {
 public:
  void EndProcess(int /*exitCode*/) override {}
};

struct PlayPane {
  PlayPane();
  DomWindow window{"playWindow", play_window::kDesignCaption};
  DomFolderBox folderBox;
  RootDrive driveBox;
  DomUnit clockLabel;
  AudioPlayer player;
  DomUnit playStateLabel;
  DomUnit playPauseButton;
  DomListBox lessonList{"lessonList"};
  DomTimer playClock;
  PlayWindowForm form{window, folderBox,      driveBox,        lessonList, clockLabel,
                      player, playStateLabel, playPauseButton, playClock};
};

struct ReadingPane {
  ReadingPane();
  DomWindow window{"readingWindow", reading_window::kDesignCaption};
  DomUnit playPauseButton;
  DomUnit screenModeButton;
  DomUnit showPageButton;
  DomUnit previousPageButton;
  DomUnit nextPageButton;
  DomUnit pageCounter;
  DomPictureBox pagePicture;
  CanvasBoard board;
  DomTimer lineTimer;
  DictationStrip dictation;
  WaveformStrip waveform;
  ShadowingStrip shadowing;
  ReadingWindowForm form{
      window,         playPauseButton, screenModeButton, showPageButton, previousPageButton,
      nextPageButton, board.Model(),   pagePicture,      pageCounter,    lineTimer,
      &waveform,      &dictation,      &shadowing,       true,           true};
};

// What a key or a menu entry left for the page itself to do.
enum class PageAction { kNone, kDone, kFullScreen, kHelp };

class VellumoWeb {
 public:
  // `coverPicture`: the JPEG shown as page 1 of a lesson without pictures.
  VellumoWeb(SettingsStore& store, std::string coverPicture);
  ~VellumoWeb();
  // Starts where the learner left off, else in `defaultFolder` with `lesson` open.
  void Start(const std::string& defaultFolder, const std::string& lesson);
  // The learner gave lessons under `root`: `lesson` in it is opened; without one, the first
  // folder that holds recordings is listed and its first lesson opened. False when no lesson was.
  bool OpenFolder(const std::string& root, const std::string& lesson);
  void ChooseFolder(const std::string& folder);
  void ChooseLesson(int index) { play_.lessonList.Choose(index); }
  // A press on a button the page named by its unit's id; false for no such button.
  bool Click(const std::string& unit);
  void Resized() { program_->OnReadingWindowResized(); }
  void PressBoard(int x, int y) { reading_.board.Press(x, y); }
  void TickBoard() { reading_.board.Tick(); }
  void PaintBoard() { reading_.board.Paint(); }
  void ReportAudio(AudioPlayer::Report report) { play_.player.OnReport(report); }
  // A key the page was given; kNone when it is not the program's.
  // `focus` is what the focused element keeps of the keys: "list", "arrows", "text" or "".
  PageAction Key(const std::string& name, bool control, bool alt, const std::string& focus);
  // Enter and Tab in dictation's box.
  void DictationEntered() { program_->OnDictationEntered(); }
  void DictationHint() { program_->OnDictationHint(); }
  // The speech engine's module and model are loaded.
  void SpeechModelArrived() { speech_.Arrived(); }
  // The pointer on the timing editor's waveform, at column `x`.
  void PointWaveform(WaveformStrip::Pointer pointer, int x) { reading_.waveform.Point(pointer, x); }
  // What the learner did in the open lesson with `practice` ("dictation" or "shadowing"), for
  // their class's teacher, in JSON: {score, seconds, linesDone, lines, lines: [{line, wrong,
  // missing}], words: [{word, rating}], take}; "null" while there is nothing of it.
  std::string PracticeSummaryJson(const std::string& practice) const;
  // What the open lesson's learner data is kept by, for a class's assignment to know its lesson.
  const std::string& OpenLessonKey() const { return program_->OpenLessonKey(); }
  // The timing editor holds edits the learner has not saved.
  bool HasUnsavedEdits() const { return program_->Modes().timing.HasUnsavedEdits(); }
  // The menu as the program stands, in JSON: an array with an object an entry, {"text", "keys",
  // "ticked" (true, false, or null for an entry that cannot be)}, and null for a separator or
  // an entry the page does not have; an entry is chosen by its place in the array.
  std::string Menu() const;
  PageAction ChooseMenuEntry(int index);
  // The keys' panel in JSON: an array of {"keys", "text"}.
  static std::string HelpRows();
  // Keeps what the learner did, where they are and how they practise: the page is hidden, and
  // may not come back.
  void KeepSettings();

 private:
  PageAction Carry(const Command& command);
  PracticePorts PracticePortsOf();

  std::string coverPicture_;
  HostFileSystem files_;
  PageStays process_;
  DomTimer practiceTimer_;
  LearnerSettings settings_;
  StoredLearnerData learnerData_;
  // The practice tools' own: each decoder serves one of them.
  WebSoundDecoder recordingDecoder_;
  WebSoundDecoder lineDecoder_;
  WebSoundDecoder wordsDecoder_;
  PageSpeechEngine speech_;
  PageMicrophone microphone_;
  PageTakePlayer takePlayer_;
  PageSaving saving_;
  HostCacheFolder cache_;
  PageDialogs dialogs_;
  PastedClipboard clipboard_;
  SoonWork work_;
  PlayPane play_;
  ReadingPane reading_;
  std::unique_ptr<Program> program_;
};

}  // namespace vellumo::web
