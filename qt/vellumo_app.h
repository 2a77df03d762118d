// The whole program put together on Qt: both windows, the host file system and the core.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/program.h"
#include "app/start_place.h"
#include "platform/host_file_saving.h"
#include "platform/host_file_system.h"
#include "qt/background_work_qt.h"
#include "qt/clipboard_qt.h"
#include "qt/learner_dialogs_qt.h"
#include "qt/learner_keys.h"
#include "qt/play_window_qt.h"
#include "qt/reading_window_qt.h"
#include "qt/sound_decoding.h"
#include "qt/take_player_gst.h"
#include "qt/toolkit_translation.h"
#include "speech/sphinx_engine.h"

namespace vellumo::qt {

// Ends the event loop with the exit code; both windows go with it.
class QtProcessEnd : public ProcessEnd {
 public:
  void EndProcess(int exitCode) override;
};

class VellumoApp {
 public:
  // `startFolder` (a host path) is where `Start` opens the folder box; the learner's settings are
  // kept in `settings` at the end, when given.
  // Shadowing hears `microphoneFile` in place of the microphone, when one is given.
  explicit VellumoApp(const std::string& startFolder, LearnerSettings* settings = nullptr,
                      const std::string& microphoneFile = {});
  ~VellumoApp();

  // The program's start-up steps in the start folder, with no practice settings kept.
  void Start();
  // The program's start-up steps at `place` with the practice settings `remembered`; moves of the
  // play window are the user's from then on.
  void StartAt(const StartPlace& place, const Remembered& remembered = {});

  PlayWindowQt& PlayWindow() { return play_; }
  ReadingWindowQt& ReadingWindow() { return reading_; }
  Program& Core() { return *program_; }
  LearnerKeys& Keys() { return *keys_; }

 private:
  // The practice modes' ports, from the members made before the program.
  PracticePorts PracticePortsOf();

  ToolkitTranslation toolkitTranslation_;
  std::string startFolder_;
  HostFileSystem files_;
  HostFileSaving saving_;
  HostCacheFolder cache_;
  HostLearnerData learnerData_;
  GstSoundDecoder decoder_;
  GstSoundDecoder lineDecoder_;
  GstSoundDecoder microphoneFileDecoder_;
  GstSoundDecoder wordsDecoder_;
  QtTimer microphoneFileTimer_{Qt::PreciseTimer, 0};
  std::unique_ptr<Microphone> microphone_;
  std::unique_ptr<SphinxSpeechEngine> speech_;
  GstTakePlayer takePlayer_;
  QtBackgroundWork work_;
  QtClipboard clipboard_;
  QtProcessEnd process_;
  QtTimer practiceTimer_{Qt::PreciseTimer, 0};
  PlayWindowQt play_;
  ReadingWindowQt reading_;
  QtLearnerDialogs dialogs_{reading_.window};
  std::unique_ptr<Program> program_;
  std::unique_ptr<LearnerKeys> keys_;
};

// The demo lesson folder when it is installed or in the source tree, otherwise the home folder.
// The demo lesson's folder, installed or in the source tree; nullopt when it is not there.
std::optional<std::string> DemoFolder();
std::string DefaultStartFolder();
// Where the program keeps what it makes for itself of `kind` ("envelopes" of the recordings,
// "pages" decoded small).
std::string CacheFolderPath(std::string_view kind);
// Where the program keeps what the learner did (dictation, shadowing takes).
std::string DataFolderPath();
std::int64_t SecondsSince1970();

// The application's name, style, icon and ending, before the windows are made.
void PrepareApplication();

}  // namespace vellumo::qt
