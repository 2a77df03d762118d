/*
 * Draws the subtitle board on the page's canvas and keeps its model, its 10 ms ticks and the page
 * in step. CanvasMeasure gives the model its text sizes, measured by the page. When the model
 * reports a change, the board only asks for a paint; Paint later reads the model afresh and
 * redraws everything. ticking_ mirrors what the page was last told, so ticks are switched on once
 * when a glide begins and off once when it ends.
 */
#include "web/canvas_board.h"

#include "board/board_looks.h"
#include "practice/text_size.h"
#include "web/page_bridge.h"

namespace vellumo::web {
namespace {

// The text of a caption as drawn: all of it, or the start of one too long for any screen.
std::string ShownText(std::string_view caption) {
  // The cut mark goes on only when something was left out, so a caption that fits is drawn
  // unchanged.
  const std::string_view part = ShownCaptionPart(caption);
  std::string text(part);
  if (part.size() < caption.size()) text += kCutMark;
  return text;
}

}  // namespace

CanvasMeasure::CanvasMeasure() {
  SetPixelSize(kDefaultTextSize);
}

// Measures the shortened text, the same one Paint draws, so that layout and drawing agree on long
// captions.
int CanvasMeasure::CaptionWidth(std::string_view caption) {
  return MeasureBoardText(ShownText(caption));
}

int CanvasMeasure::CaptionHeight(std::string_view /*caption*/) {
  return BoardLineHeight();
}

void CanvasMeasure::SetPixelSize(int pixels) {
  SetBoardFont(pixels);
}

// The callbacks hold `this`, so the board must stay at its address while the model can call them.
CanvasBoard::CanvasBoard() {
  model_.SetRepaint([this](const Rect&) {
    AskBoardPaint();
    if (model_.IsGliding() && !ticking_) {
      ticking_ = true;
      SetBoardTicking(true);
    }
  });
  model_.SetScrolled([](int, int) { AskBoardPaint(); });
  model_.SetPlaced([this] {
    const Rect rect = model_.rect();
    SetUnitRect("board", rect.left, rect.top, rect.width, rect.height);
    SetUnitVisible("board", model_.isVisible());
    AskBoardPaint();
  });
}

// Moves the model first and asks afterwards, so the tick that finishes a glide also stops the
// ticking.
void CanvasBoard::Tick() {
  model_.Tick();
  if (!model_.IsGliding() && ticking_) {
    ticking_ = false;
    SetBoardTicking(false);
  }
}

void CanvasBoard::Press(int x, int y) {
  PressBoard(model_, events_, x, y);
}

void CanvasBoard::Paint() {
  const Rect board = model_.rect();
  const Rect text = model_.TextArea();
  BeginBoardPaint(board.width, board.height, text.height, kBoardBackground);
  model_.ForEachObjectIn({0, 0, board.width, board.height}, [&](int id, const BoardObject& object) {
    if (object.transparency >= 100) return;
    // A veiled object is a filled rectangle and nothing else: its caption is not drawn.
    if (const std::optional<Rect> veil = VeilOf(object)) {
      FillBoardRect(veil->left, veil->top, veil->width, veil->height, kVeilColour);
      return;
    }
    const std::optional<Shrink> shrink = ShrinkOf(model_, object);
    if (shrink) ShrinkBoardDrawing(shrink->scale, shrink->x, shrink->y);
    DrawBoardText(object.rect.left, object.rect.top, ShownText(object.caption),
                  ShownTextColour(object));
    // Marked words and the word being spoken, over the same letters in their own colours.
    for (const ColouredPart& part :
         ColouredPartsOf(model_, id, object, ShownCaptionPart(object.caption))) {
      // Each part starts where the text before it ends: with the object at 40 and 25 pixels of
      // text before, it is drawn at 65.
      DrawBoardText(object.rect.left + MeasureBoardText(part.before), object.rect.top, part.part,
                    part.colour);
    }
    if (shrink) EndBoardShrink();
  });
  if (const std::optional<Rect> bar = RangeBarRect(model_)) {
    FillBoardRect(bar->left, bar->top, bar->width, bar->height, kRangeBarColour);
  }
  if (const std::optional<NotePlace> note = NotePlacement(model_)) {
    DrawBoardText(note->left, note->top, note->text, kNoteColour);
  }
}

}  // namespace vellumo::web
