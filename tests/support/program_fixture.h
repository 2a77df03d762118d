// Both windows built from fakes in their design state, and the program over them.
#pragma once

#include "app/program.h"
#include "board/board_model.h"
#include "tests/support/fake_controls.h"
#include "tests/support/fake_file_system.h"
#include "tests/support/fake_media_player.h"
#include "tests/support/fixed_measure.h"

namespace vellumo {

struct FakePlayWindow {
  FakeWindow window{play_window::kDesignRect, play_window::kDesignCaption};
  FakeFolderBox 目录框1;
  FakeDriveBox 驱动器框1;
  FakeListBox 列表框1;
  FakeUnit 标签1{play_window::k标签1, play_window::kClockLabelCaption, false};
  FakeMediaPlayer 播放器;
  FakeUnit 标签2{play_window::k标签2, play_window::kPlaying, true};
  FakeUnit 按钮4{play_window::k按钮4, "", true};
  FakeTimer 时钟1{play_window::kPlayClockIntervalMs};
  PlayWindowForm form{window, 目录框1, 驱动器框1, 列表框1, 标签1, 播放器, 标签2, 按钮4, 时钟1};
};

struct FakeFunctionWindow {
  FakeWindow window{function_window::kDesignRect, function_window::kDesignCaption};
  FakeUnit 按钮5{function_window::k按钮5, function_window::kPlayPauseCaption, false};
  FakeUnit 按钮4{function_window::k按钮4, function_window::kHalfMode, false};
  FakeUnit 按钮3{function_window::k按钮3, "", false};
  FakeUnit 按钮2{function_window::k按钮2, function_window::kPreviousPageCaption, false};
  FakeUnit 按钮1{function_window::k按钮1, function_window::kNextPageCaption, false};
  FixedMeasure measure;
  BoardModel 动画框1{measure};
  FakePictureBox 图片框1{function_window::k图片框1};
  FakeUnit 透明标签3{function_window::k透明标签3, function_window::kFirstPage, true};
  FakeTimer 时钟1{0};
  FunctionWindowForm form{window, 按钮5,   按钮4,   按钮3,     按钮2,
                          按钮1,  动画框1, 图片框1, 透明标签3, 时钟1};

  FakeFunctionWindow() { 动画框1.setRect(function_window::k动画框1); }
};

struct ProgramFixture {
  FakeFileSystem files;
  FakeProcessEnd process;
  FakePlayWindow play;
  FakeFunctionWindow reading;
  Program program{play.form, reading.form, {files, process, "COVER"}};

  // Runs start-up's window steps: the play window is created and opens the reading window, which
  // gets its first layout.
  void Start() {
    program.OnPlayWindowCreated();
    program.OnFunctionWindowResized();
  }
};

}  // namespace vellumo
