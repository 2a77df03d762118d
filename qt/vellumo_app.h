// The whole program put together on Qt: both windows, the host file system and the core.
#pragma once

#include <memory>
#include <string>

#include "app/program.h"
#include "app/start_place.h"
#include "platform/host_file_system.h"
#include "qt/reading_window_qt.h"
#include "qt/learner_keys.h"
#include "qt/play_window_qt.h"

namespace vellumo::qt {

// Ends the event loop with the exit code; both windows go with it.
class QtProcessEnd : public ProcessEnd {
 public:
  void EndProcess(int exitCode) override;
};

class VellumoApp {
 public:
  // `startFolder` (a host path) is where the folder box opens; the learner's settings are kept in
  // `settings` at the end, when given.
  explicit VellumoApp(const std::string& startFolder, SettingsStore* settings = nullptr);
  ~VellumoApp();

  // The start-up steps after the shared state exists: the play window is created, opens the
  // reading window, takes the player's controls and is shown.
  void Start();
  // Start with the practice settings `remembered`, then list the place the user pointed at (or
  // left off at) and open its recording, if any.
  void StartAt(const StartPlace& place, const Remembered& remembered = {});

  PlayWindowQt& PlayWindow() { return play_; }
  ReadingWindowQt& ReadingWindow() { return reading_; }
  Program& Core() { return *program_; }
  LearnerKeys& Keys() { return *keys_; }

 private:
  HostFileSystem files_;
  QtProcessEnd process_;
  QtTimer practiceTimer_{Qt::PreciseTimer, 0};
  PlayWindowQt play_;
  ReadingWindowQt reading_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<LearnerKeys> keys_;
};

// The demo lesson folder when it is installed or in the source tree, otherwise the home folder.
std::string DefaultStartFolder();

// The application's name, style, icon and ending, before the windows are made.
void PrepareApplication();

}  // namespace vellumo::qt
