// The play window's units, in stacking order, topmost first.
#pragma once

#include "platform/controls.h"
#include "playback/media_player.h"

namespace vellumo {

struct PlayWindowForm {
  Window& window;
  FolderBox& 目录框1;
  DriveBox& 驱动器框1;
  ListBox& 列表框1;  // the lesson list
  Unit& 标签1;       // hidden, holds the clock text
  MediaPlayer& 播放器;
  Unit& 标签2;   // covered by the list, holds the play state text
  Unit& 按钮4;   // covered by the list, carries the play/pause toggle
  Timer& 时钟1;  // the play clock
};

namespace play_window {
inline constexpr Rect kDesignRect{50, 50, 321, 460};
inline constexpr const char* kDesignCaption = "播放窗口 双击列表自动播放";
inline constexpr int kPlayClockIntervalMs = 100;
// The units' design rectangles in client pixels; they never change.
inline constexpr Rect k目录框1{0, 66, 168, 360};
inline constexpr Rect k驱动器框1{0, 45, 314, 20};
inline constexpr Rect k列表框1{169, 66, 145, 360};
inline constexpr Rect k标签1{208, 272, 48, 24};
inline constexpr Rect k播放器{0, 0, 314, 45};
inline constexpr Rect k标签2{192, 88, 32, 40};
inline constexpr Rect k按钮4{208, 112, 64, 48};
inline constexpr const char* kClockLabelCaption = "播放时间";
inline constexpr const char* kPlaying = "播放";
inline constexpr const char* kPaused = "暂停";
}  // namespace play_window

}  // namespace vellumo
