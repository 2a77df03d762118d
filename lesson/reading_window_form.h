// The reading window's units, in stacking order, topmost first.
#pragma once

#include "lesson/animation_board.h"
#include "lesson/dictation_view.h"
#include "lesson/shadowing_view.h"
#include "lesson/waveform_view.h"
#include "platform/controls.h"

namespace vellumo {

struct ReadingWindowForm {
  Window& window;
  Unit& playPauseButton;
  Unit& screenModeButton;  // its caption is the screen mode
  Unit& showPageButton;    // hidden
  Unit& previousPageButton;
  Unit& nextPageButton;
  AnimationBoard& board;
  PictureBox& pagePicture;
  Unit& pageCounter;  // its caption is the page number
  Timer& lineTimer;   // armed for one tick at a time
  // The timing editor's waveform under the board, shown while the editor is; none in a front end
  // without the editor.
  WaveformView* waveform = nullptr;
  // Dictation's strip under the board, shown while dictation is on; none without dictation.
  DictationView* dictation = nullptr;
  // Shadowing's strip under the board, shown while shadowing is on; none without shadowing.
  ShadowingView* shadowing = nullptr;
  // A window taller than wide shows the board over the page picture rather than beside it (a
  // phone held upright); off, the board stands right of the picture at every size.
  bool stacksWhenTall = false;
  // The page counter stands clear of the other units at every size: left of the buttons while
  // they show, else in the picture's top right corner (a page shown on any screen); off, it stays
  // where the design has it.
  bool movesPageCounter = false;
};

namespace reading_window {
inline constexpr Rect kDesignRect{50, 50, 321, 460};
inline constexpr const char* kDesignCaption = "功能窗口 建议最大化效果佳";
inline constexpr const char* kHalfMode = "半/全屏";
inline constexpr const char* kFullMode = "全/半屏";
inline constexpr const char* kMovedCaption = "功能窗口请在最大化状态下使用";
inline constexpr const char* kTipsCaption =
    "操作提示 1.单击滚动字幕相应位置【点读】 "
    "2.点击底部按钮分别实现【手动翻页】【图文转换】【暂停播放】";
inline constexpr int kButtonsShownAboveOuterWidth = 500;
// The units' design rectangles in client pixels; the layout moves all but the page counter and
// the show-page button.
inline constexpr Rect kPlayPauseButtonRect{216, 40, 56, 24};
inline constexpr Rect kScreenModeButtonRect{240, 392, 56, 24};
inline constexpr Rect kShowPageButtonRect{248, 200, 48, 40};
inline constexpr Rect kPreviousPageButtonRect{152, 40, 56, 24};
inline constexpr Rect kNextPageButtonRect{88, 40, 56, 24};
inline constexpr Rect kBoardRect{56, 96, 152, 184};
inline constexpr Rect kPagePictureRect{16, 80, 104, 184};
inline constexpr Rect kPageCounterRect{224, 304, 64, 32};
inline constexpr const char* kPlayPauseCaption = "播/暂停";
inline constexpr const char* kPreviousPageCaption = "上一页";
inline constexpr const char* kNextPageCaption = "下一页";
inline constexpr const char* kPageCounterCaption = "1";  // page 1
inline constexpr int kSubtitleLineGap = 20;
}  // namespace reading_window

}  // namespace vellumo
