// The whole program put together on Win32: both windows with their controls, the host file system
// and the core, the learner's keys and menu.
#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/key_table.h"
#include "app/program.h"
#include "app/start_place.h"
#include "platform/host_file_saving.h"
#include "platform/host_file_system.h"
#include "speech/sphinx_engine.h"
#include "win32/background_work_win32.h"
#include "win32/board_window.h"
#include "win32/clipboard_win32.h"
#include "win32/controls.h"
#include "win32/dictation_window.h"
#include "win32/form_controls.h"
#include "win32/learner_dialogs_win32.h"
#include "win32/microphone_wavein.h"
#include "win32/picture_window.h"
#include "win32/recording_player.h"
#include "win32/shadowing_window.h"
#include "win32/sound_decoding.h"
#include "win32/take_player_waveout.h"
#include "win32/waveform_window.h"

namespace vellumo::win32 {

class QuitProcess : public ProcessEnd {
 public:
  void EndProcess(int exitCode) override;
};

struct PlayWindowWin32 {
  PlayWindowWin32();
  FormWindow window;
  FormControls controls{window, PlayWindowUnits()};
  FolderListBox folderBox{window, UnitRect("folderBox")};
  DriveComboBox driveBox{window, UnitRect("driveBox")};
  RecordingPlayer player{window, UnitRect("player")};
  LessonListBox lessonList{window, UnitRect("lessonList")};
  TickTimer playClock;
  PlayWindowForm form{window,
                      folderBox,
                      driveBox,
                      lessonList,
                      controls.Unit("clockLabel"),
                      player,
                      controls.Unit("playStateLabel"),
                      controls.Unit("playPauseButton"),
                      playClock};
};

struct ReadingWindowWin32 {
  ReadingWindowWin32();
  FormWindow window;
  FormControls controls{window, ReadingWindowUnits()};
  PictureWindow pagePicture{window, UnitRect("pagePicture")};
  BoardWindow board{window};
  TickTimer lineTimer;
  WaveformWindow waveform{window};
  DictationWindow dictation{window};
  ShadowingWindow shadowing{window};
  ReadingWindowForm form{window,
                         controls.Unit("readingPlayPause"),
                         controls.Unit("screenMode"),
                         controls.Unit("showPage"),
                         controls.Unit("previousPage"),
                         controls.Unit("nextPage"),
                         board.Model(),
                         pagePicture,
                         controls.Unit("pageCounter"),
                         lineTimer,
                         &waveform,
                         &dictation,
                         &shadowing};
};

class VellumoWin32 {
 public:
  // The learner's settings are kept in `settings` at the end, when given.
  // Shadowing hears `microphoneFile` in place of the microphone, when one is given.
  VellumoWin32(LearnerSettings* settings, const std::string& microphoneFile);
  ~VellumoWin32();
  void StartAt(const StartPlace& place, const Remembered& remembered);
  // A key pressed anywhere in the program's windows: true when it was the learner's.
  bool OnKey(const MSG& message);
  const ReadingWindowWin32& ReadingWindow() const { return reading_; }

 private:
  // The practice modes' ports, from the members made before the program.
  PracticePorts PracticePortsOf();
  void Connect();
  // Enter and Tab in dictation's box; true when the key was one of them.
  bool OnDictationKey(const MSG& message);
  // What the unit with the focus keeps of the keys for itself.
  KeyFocus FocusOf(HWND focus) const;
  // Does what `command` asks: the learner's action through the program, or the window's own.
  void Carry(const Command& command);
  void ShowMenu(POINT at);
  void ShowHelp();
  void FitHelp();
  void HideHelp();
  // The height of a row of the keys' panel, in its font.
  int HelpRowHeight() const;

  HostFileSystem files_;
  HostFileSaving saving_;
  HostCacheFolder cache_;
  HostLearnerData learnerData_;
  Win32SoundDecoder decoder_;
  Win32SoundDecoder lineDecoder_;
  Win32SoundDecoder microphoneFileDecoder_;
  Win32SoundDecoder wordsDecoder_;
  TickTimer microphoneFileTimer_;
  std::unique_ptr<Microphone> microphone_;
  std::unique_ptr<SphinxSpeechEngine> speech_;
  WaveOutTakePlayer takePlayer_;
  Win32BackgroundWork work_;
  Win32Clipboard clipboard_;
  QuitProcess process_;
  TickTimer practiceTimer_;
  PlayWindowWin32 play_;
  ReadingWindowWin32 reading_;
  Win32LearnerDialogs dialogs_{reading_.window};
  std::unique_ptr<Program> program_;
  std::unique_ptr<ControlUnit> help_;  // the keys over the board, made when first asked for
  std::vector<std::unique_ptr<ControlUnit>> helpColumns_;  // the keys' rows, in columns on it
};

// The demo lesson's folder beside the program, when it is there; otherwise the program's own.
std::string DefaultStartFolder();
// The demo lesson's folder beside the program; nullopt when it is not there.
std::optional<std::string> DemoFolder();
// The speech engine with the model beside the program, when it is there.
std::unique_ptr<SphinxSpeechEngine> SpeechEngineBesideProgram();
// What the program makes for itself (the recordings' envelopes), local to the machine.
std::filesystem::path CacheFolderPath();

}  // namespace vellumo::win32
