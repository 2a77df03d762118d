// Both windows built from fakes in their design state, and the program over them.
#pragma once

#include "app/program.h"
#include "board/board_model.h"
#include "tests/support/fake_controls.h"
#include "tests/support/fake_file_system.h"
#include "tests/support/fake_media_player.h"
#include "tests/support/fixed_measure.h"

namespace vellumo {

// The controls are declared before `form` because members are initialised in declaration order and
// the form is built from those above it; moving `form` up would hand it members not yet
// constructed.
struct FakePlayWindow {
  FakeWindow window{play_window::kDesignRect, play_window::kDesignCaption};
  FakeFolderBox folderBox;
  FakeDriveBox driveBox;
  FakeListBox lessonList;
  FakeUnit clockLabel{play_window::kClockLabelRect, play_window::kClockLabelCaption, false};
  FakeMediaPlayer player;
  FakeUnit playStateLabel{play_window::kPlayStateLabelRect, play_window::kPlaying, true};
  FakeUnit playPauseButton{play_window::kPlayPauseButtonRect, "", true};
  FakeTimer playClock{play_window::kPlayClockIntervalMs};
  PlayWindowForm form{window, folderBox,      driveBox,        lessonList, clockLabel,
                      player, playStateLabel, playPauseButton, playClock};
};

// As with the play window, the order of members matters: `measure` stands before `board`, which is
// built from it, and both before `form`.
struct FakeReadingWindow {
  FakeWindow window{reading_window::kDesignRect, reading_window::kDesignCaption};
  FakeUnit playPauseButton{reading_window::kPlayPauseButtonRect, reading_window::kPlayPauseCaption,
                           false};
  FakeUnit screenModeButton{reading_window::kScreenModeButtonRect, reading_window::kHalfMode,
                            false};
  FakeUnit showPageButton{reading_window::kShowPageButtonRect, "", false};
  FakeUnit previousPageButton{reading_window::kPreviousPageButtonRect,
                              reading_window::kPreviousPageCaption, false};
  FakeUnit nextPageButton{reading_window::kNextPageButtonRect, reading_window::kNextPageCaption,
                          false};
  FixedMeasure measure;
  BoardModel board{measure};
  FakePictureBox pagePicture{reading_window::kPagePictureRect};
  FakeUnit pageCounter{reading_window::kPageCounterRect, reading_window::kPageCounterCaption, true};
  FakeTimer lineTimer{0};
  ReadingWindowForm form{
      window,         playPauseButton, screenModeButton, showPageButton, previousPageButton,
      nextPageButton, board,           pagePicture,      pageCounter,    lineTimer};

  // The board is constructed from its measure alone, so its rectangle is set here, before a test
  // can use the window.
  FakeReadingWindow() { board.setRect(reading_window::kBoardRect); }
};

// `program` is declared last because it is built from both forms, the files, the process end and
// the practice timer; it is also destroyed before them.
struct ProgramFixture {
  FakeFileSystem files;
  FakeProcessEnd process;
  FakePlayWindow play;
  FakeReadingWindow reading;
  FakeTimer practiceTimer{0};
  Program program{play.form, reading.form, {files, process, practiceTimer, "COVER"}};

  // Runs start-up's window steps: the play window is created and opens the reading window, which
  // gets its first layout.
  void Start() {
    // Constructing the fixture does not run these steps, so a test can fill `files` or change the
    // controls before calling Start.
    program.OnPlayWindowCreated();
    program.OnReadingWindowResized();
  }
};

}  // namespace vellumo
