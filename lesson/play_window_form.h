// The play window's units, in stacking order, topmost first.
#pragma once

#include "lesson/media_player.h"
#include "platform/controls.h"

namespace vellumo {

struct PlayWindowForm {
  Window& window;
  FolderBox& folderBox;
  DriveBox& driveBox;
  ListBox& lessonList;
  Unit& clockLabel;  // hidden; its caption is the clock text
  MediaPlayer& player;
  Unit& playStateLabel;   // covered by the list; its caption is the play state
  Unit& playPauseButton;  // covered by the list
  Timer& playClock;
};

namespace play_window {
inline constexpr Rect kDesignRect{50, 50, 321, 460};
inline constexpr const char* kDesignCaption = "播放窗口 双击列表自动播放";
inline constexpr int kPlayClockIntervalMs = 100;
// The units' design rectangles in client pixels; they never change.
inline constexpr Rect kFolderBoxRect{0, 66, 168, 360};
inline constexpr Rect kDriveBoxRect{0, 45, 314, 20};
inline constexpr Rect kLessonListRect{169, 66, 145, 360};
inline constexpr Rect kClockLabelRect{208, 272, 48, 24};
inline constexpr Rect kPlayerRect{0, 0, 314, 45};
inline constexpr Rect kPlayStateLabelRect{192, 88, 32, 40};
inline constexpr Rect kPlayPauseButtonRect{208, 112, 64, 48};
inline constexpr const char* kClockLabelCaption = "播放时间";
inline constexpr const char* kPlaying = "播放";
inline constexpr const char* kPaused = "暂停";
}  // namespace play_window

}  // namespace vellumo
