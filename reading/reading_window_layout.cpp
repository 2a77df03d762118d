/*
 * Places the board, page picture, buttons and page counter from the window's client size.
 * LayOutReadingWindow is the full pass and moves the buttons; the other board functions resize the
 * board, then measure again how much of its foot the buttons cover. That foot comes from the
 * buttons' present places and visibility, so it goes stale whenever either changes. The screen
 * mode is held nowhere but in the mode button's caption.
 */
#include "reading/reading_window_layout.h"

#include <algorithm>
#include <cmath>

namespace vellumo {
namespace {

// Halving and centring are done in real arithmetic and truncated toward zero.
int Half(int length) {
  return static_cast<int>(std::trunc(length / 2.0));
}

void MoveTo(Placed& unit, int left, int top) {
  Rect rect = unit.rect();
  rect.left = left;
  rect.top = top;
  unit.setRect(rect);
}

bool Stacked(const ReadingWindowForm& form, const Size& client) {
  // A square window is not taller than wide, so it keeps the side-by-side arrangement.
  return form.stacksWhenTall && client.height > client.width;
}

// Where the board's text ends: the board's bottom, or the top of the highest shown button that
// stands in its lower half across its width.
int TextBottomClearOfButtons(const ReadingWindowForm& form) {
  const Rect board = form.board.rect();
  int bottom = board.top + board.height;
  for (const Unit* button : {&form.nextPageButton, &form.previousPageButton, &form.screenModeButton,
                             &form.playPauseButton}) {
    if (!button->isVisible()) continue;
    const Rect at = button->rect();
    // Strict comparisons: a button that only touches the board's side does not count. With the
    // board from x = 400, a button spanning 300 to 400 is ignored.
    const bool across = at.left < board.left + board.width && at.left + at.width > board.left;
    // Comparing with the shrinking `bottom` finds the highest button in whatever order they come,
    // and skips those starting below the board. The lower-half test keeps at least half the board
    // for text.
    const bool low = at.top >= board.top + board.height / 2 && at.top < bottom;
    if (across && low) bottom = at.top;
  }
  return bottom;
}

// The buttons stand over the board's bottom edge: its text ends above them.
void KeepBoardTextClearOfButtons(ReadingWindowForm& form) {
  const Rect board = form.board.rect();
  form.board.keepFootClear(board.top + board.height - TextBottomClearOfButtons(form));
}

// Left of the 2 x 2 buttons, level with their middle, while they show; else in the picture's
// top right corner.
void PlacePageCounter(ReadingWindowForm& form, bool besideButtons) {
  const Rect counter = form.pageCounter.rect();
  if (besideButtons) {
    const Rect top = form.playPauseButton.rect();
    const Rect bottom = form.previousPageButton.rect();
    // The block runs from the upper button's top to the lower one's bottom, so both must be placed
    // already. For a block of 60 and a counter of 20, the counter starts 20 below the block's top.
    const int block = bottom.top + bottom.height - top.top;
    MoveTo(form.pageCounter, top.left - counter.width, top.top + Half(block - counter.height));
    return;
  }
  const Rect picture = form.pagePicture.rect();
  MoveTo(form.pageCounter, picture.left + picture.width - counter.width, picture.top);
}

}  // namespace

void DockReadingWindow(Window& readingWindow, const Window& playWindow) {
  const Rect play = playWindow.outerRect();
  readingWindow.moveOuterTo(play.left + play.width, play.top);
}

void LayOutReadingWindow(ReadingWindowForm& form, const OneBasedList<int>& boardIds) {
  using namespace reading_window;
  const Size client = form.window.clientSize();
  const int half = Half(client.width);
  PlaceBoardHalf(form, boardIds);
  if (Stacked(form, client)) {
    const int boardHeight = Half(client.height);
    form.pagePicture.setRect({1, boardHeight + 1, client.width, client.height - boardHeight});
  } else {
    form.pagePicture.setRect({1, 1, half, client.height});
  }

  const Rect next = form.nextPageButton.rect();
  MoveTo(form.nextPageButton, half, client.height - next.height);
  const Rect previous = form.previousPageButton.rect();
  MoveTo(form.previousPageButton, static_cast<int>(std::trunc(client.width / 2.0 - previous.width)),
         client.height - previous.height);
  // Read again after the move, because the upper button stands on the lower one's new place.
  const Rect previousPlaced = form.previousPageButton.rect();
  MoveTo(form.playPauseButton, previousPlaced.left, previousPlaced.top - previousPlaced.height);
  const Rect nextPlaced = form.nextPageButton.rect();
  MoveTo(form.screenModeButton, nextPlaced.left, nextPlaced.top - nextPlaced.height);

  // Settled before the counter and the feet below, which depend on whether the buttons show. At
  // exactly the limit they are hidden.
  const bool wide = form.window.outerRect().width > kButtonsShownAboveOuterWidth;
  for (Unit* button : {&form.nextPageButton, &form.previousPageButton, &form.screenModeButton,
                       &form.playPauseButton}) {
    button->setVisible(wide);
  }
  if (form.movesPageCounter) PlacePageCounter(form, wide);
  // The buttons stand over the picture's bottom edge: the page is fitted above them.
  const Rect picture = form.pagePicture.rect();
  const int buttonsTop =
      std::min(form.playPauseButton.rect().top, form.screenModeButton.rect().top);
  // With the picture from 1, 600 high, and the upper buttons at 540, the foot is 1 + 600 - 540 =
  // 61. A picture ending above the buttons gets 0, not a negative foot.
  form.pagePicture.keepFootClear(wide ? std::max(0, picture.top + picture.height - buttonsTop) : 0);
  // PlaceBoardHalf measured the foot against the buttons' earlier places and visibility; both are
  // final only now.
  KeepBoardTextClearOfButtons(form);
  form.window.setCaption(kTipsCaption);
}

void PlaceBoardFull(ReadingWindowForm& form, const OneBasedList<int>& boardIds) {
  const Size client = form.window.clientSize();
  form.board.setRect({0, 0, client.width, client.height});
  // Comes after setRect, since centring reads the board's new width.
  CentreSubtitleObjects(form.board, boardIds);
  KeepBoardTextClearOfButtons(form);
}

void PlaceBoardHalf(ReadingWindowForm& form, const OneBasedList<int>& boardIds) {
  const Size client = form.window.clientSize();
  if (Stacked(form, client)) {
    form.board.setRect({0, 0, client.width, Half(client.height)});
  } else {
    const int half = Half(client.width);
    form.board.setRect({half, 0, half, client.height});
  }
  CentreSubtitleObjects(form.board, boardIds);
  KeepBoardTextClearOfButtons(form);
}

void CentreSubtitleObjects(AnimationBoard& board, const OneBasedList<int>& boardIds) {
  const int boardWidth = board.rect().width;
  for (int id : boardIds) {
    const int width = board.getObjectWidth(id);
    const int top = board.getObjectTop(id);
    // On a board 400 wide, an object of 151 goes to 124 (124.5 truncated); one of 500 goes to -50
    // and overhangs both sides equally.
    board.moveObjectTo(id, static_cast<int>(std::trunc(boardWidth / 2.0 - width / 2.0)), top);
  }
}

void ToggleScreenMode(ReadingWindowForm& form, const OneBasedList<int>& boardIds) {
  using namespace reading_window;
  const std::string mode = form.screenModeButton.caption();
  if (mode == kHalfMode) {
    PlaceBoardFull(form, boardIds);
    form.screenModeButton.setCaption(kFullMode);
    // Only the page-turning buttons go; the mode button is left as it was, so that it can switch
    // back.
    form.nextPageButton.setVisible(false);
    form.previousPageButton.setVisible(false);
  } else if (mode == kFullMode) {
    PlaceBoardHalf(form, boardIds);
    form.screenModeButton.setCaption(kHalfMode);
    form.nextPageButton.setVisible(true);
    form.previousPageButton.setVisible(true);
  }
  // The page buttons changed visibility after the board was placed, so the foot is measured once
  // more.
  KeepBoardTextClearOfButtons(form);
}

Rect TakeStripFromBoard(ReadingWindowForm& form, int height) {
  const Rect board = form.board.rect();
  const int bottom = TextBottomClearOfButtons(form);
  // The third is taken of the height above the buttons. For a board of 600 with buttons at 540, a
  // request for 200 is cut to 180: the strip covers 360 to 540 and the board keeps 360.
  const int shown = std::min(height, (bottom - board.top) / 3);
  const Rect strip{board.left, bottom - shown, board.width, shown};
  form.board.setRect({board.left, board.top, board.width, strip.top - board.top});
  // The buttons that bounded the strip now start at or below the board's end and no longer count,
  // so the foot set for the taller board must be replaced.
  KeepBoardTextClearOfButtons(form);
  return strip;
}

}  // namespace vellumo
