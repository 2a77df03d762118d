#include "reading/reading_window_layout.h"

#include <gtest/gtest.h>

#include "board/subtitle_scroller.h"
#include "tests/support/board_lines.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

class ReadingWindowTest : public testing::Test {
 protected:
  void SetUp() override { app.Start(); }

  // Resizes the reading window: the outer width decides the buttons, the client the layout.
  void ResizeTo(int outerWidth, Size client) {
    app.reading.window.Resize({400, 50, outerWidth, client.height + 39}, client);
    app.program.OnReadingWindowResized();
  }

  int AddLine(int width) {
    app.reading.measure.widths["w" + std::to_string(width)] = width;
    ObjectUnit unit{"w" + std::to_string(width), width, 16};
    const int id =
        board().addObject(unit, 0, 40 * (app.program.state().SubtitleBoardIds.size() + 1));
    app.program.state().SubtitleBoardIds.Append(id);
    return id;
  }

  BoardModel& board() { return app.reading.board; }
  FakeReadingWindow& win() { return app.reading; }

  ProgramFixture app;
};

TEST_F(ReadingWindowTest, CreationDocksOnThePlayWindowAndSetsTheLineGap) {
  EXPECT_TRUE(win().window.shown);
  EXPECT_EQ(win().window.outerRect(), (Rect{371, 50, 321, 460}));
  EXPECT_EQ(app.program.state().SubtitleLineGap, 20);
  // The design width of 321 is too narrow for the buttons.
  EXPECT_FALSE(win().nextPageButton.isVisible());
  EXPECT_EQ(win().window.caption(), reading_window::kTipsCaption);
}

TEST_F(ReadingWindowTest, MovingThePlayWindowDocksAgainAndSaysSo) {
  app.play.window.moveOuterTo(200, 130);
  app.program.OnPlayWindowMoved();
  EXPECT_EQ(win().window.outerRect().left, 521);
  EXPECT_EQ(win().window.outerRect().top, 130);
  EXPECT_EQ(win().window.caption(), "功能窗口请在最大化状态下使用");

  // Moving the reading window by hand moves nothing else; the next move docks it again.
  win().window.moveOuterTo(5, 5);
  EXPECT_EQ(app.play.window.outerRect().left, 200);
  app.program.OnPlayWindowMoved();
  EXPECT_EQ(win().window.outerRect().left, 521);
}

TEST_F(ReadingWindowTest, LaysOutAClientOf801By600) {
  ResizeTo(817, {801, 600});
  EXPECT_EQ(board().rect(), (Rect{400, 0, 400, 600}));
  EXPECT_EQ(win().pagePicture.rect(), (Rect{1, 1, 400, 600}));
  EXPECT_EQ(win().nextPageButton.rect(), (Rect{400, 576, 56, 24}));
  EXPECT_EQ(win().previousPageButton.rect(), (Rect{344, 576, 56, 24}));
  EXPECT_EQ(win().playPauseButton.rect(), (Rect{344, 552, 56, 24}));
  EXPECT_EQ(win().screenModeButton.rect(), (Rect{400, 552, 56, 24}));
  EXPECT_EQ(win().pageCounter.rect(), reading_window::kPageCounterRect);
  EXPECT_EQ(win().showPageButton.rect(), reading_window::kShowPageButtonRect);
  EXPECT_EQ(win().window.caption(),
            "操作提示 1.单击滚动字幕相应位置【点读】 "
            "2.点击底部按钮分别实现【手动翻页】【图文转换】【暂停播放】");
}

TEST_F(ReadingWindowTest, AStackingWindowTallerThanWideHasTheBoardOverThePicture) {
  // Without stacking, a tall window keeps the board beside the picture.
  ResizeTo(406, {390, 700});
  EXPECT_EQ(board().rect(), (Rect{195, 0, 195, 700}));

  win().form.stacksWhenTall = true;
  ResizeTo(406, {390, 700});
  EXPECT_EQ(board().rect(), (Rect{0, 0, 390, 350}));
  EXPECT_EQ(win().pagePicture.rect(), (Rect{1, 351, 390, 350}));
  // The screen modes switch between the whole window and its upper half.
  app.program.OnScreenModeClicked();
  EXPECT_EQ(board().rect(), (Rect{0, 0, 390, 700}));
  app.program.OnScreenModeClicked();
  EXPECT_EQ(board().rect(), (Rect{0, 0, 390, 350}));
  // Turned on its side, it stands as ever.
  ResizeTo(716, {700, 390});
  EXPECT_EQ(board().rect(), (Rect{350, 0, 350, 390}));
  EXPECT_EQ(win().pagePicture.rect(), (Rect{1, 1, 350, 390}));
}

TEST_F(ReadingWindowTest, ButtonsShowOnlyAboveAnOuterWidthOf500) {
  for (const auto& [outerWidth, shown] : {std::pair{500, false}, {501, true}, {320, false}}) {
    ResizeTo(outerWidth, {outerWidth - 16, 400});
    for (const Unit* button : {&win().nextPageButton, &win().previousPageButton,
                               &win().screenModeButton, &win().playPauseButton}) {
      EXPECT_EQ(button->isVisible(), shown) << outerWidth;
    }
    EXPECT_FALSE(win().showPageButton.isVisible());
    // The page is fitted above the buttons while they show: the box's bottom row lies below the
    // client, so two rows of buttons and that row are kept clear.
    EXPECT_EQ(win().pagePicture.clearFoot, shown ? 2 * 24 + 1 : 0) << outerWidth;
  }
  // Stacked under the board, the picture's foot is where the buttons are too.
  win().form.stacksWhenTall = true;
  ResizeTo(600, {584, 900});
  EXPECT_EQ(win().pagePicture.clearFoot, 2 * 24 + 1);
}

TEST_F(ReadingWindowTest, APageCounterThatMovesStandsClearOfTheButtonsAndTheBoardAtEverySize) {
  const auto overlaps = [](const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  win().form.stacksWhenTall = true;
  win().form.movesPageCounter = true;
  // A phone on its side, a projector (stacked), a desktop window.
  for (const Size client : {Size{544, 334}, Size{724, 726}, Size{980, 700}}) {
    ResizeTo(client.width + 16, client);
    const Rect counter = win().pageCounter.rect();
    const Rect onBoard = board().rect();
    const Rect playPause = win().playPauseButton.rect();
    EXPECT_EQ(counter.left + counter.width, playPause.left) << client.width;
    EXPECT_GE(counter.top, playPause.top) << client.width;
    EXPECT_LE(counter.top + counter.height, win().previousPageButton.rect().top + 24);
    for (const Unit* button : {&win().nextPageButton, &win().previousPageButton,
                               &win().screenModeButton, &win().playPauseButton}) {
      EXPECT_FALSE(overlaps(counter, button->rect())) << client.width;
    }
    // Over the board only in its foot, where no text is drawn.
    const Rect text = board().TextArea();
    EXPECT_FALSE(overlaps(
        counter, {onBoard.left + text.left, onBoard.top + text.top, text.width, text.height}))
        << client.width;
  }
  // Upright on a phone the buttons are hidden: the counter stands in the picture's corner.
  ResizeTo(390, {390, 700});
  const Rect picture = win().pagePicture.rect();
  EXPECT_EQ(win().pageCounter.rect(),
            (Rect{picture.left + picture.width - 64, picture.top, 64, 32}));
}

TEST_F(ReadingWindowTest, CentresLinesOnTheBoardKeepingTheirTops) {
  ResizeTo(817, {801, 600});
  const int narrow = AddLine(101);
  const int wide = AddLine(403);
  CentreSubtitleObjects(board(), app.program.state().SubtitleBoardIds);
  EXPECT_EQ(board().Objects().at(narrow).rect.left, 149);
  EXPECT_EQ(board().Objects().at(wide).rect.left, -1);
  EXPECT_EQ(board().getObjectTop(narrow), 40);
  EXPECT_EQ(board().getObjectTop(wide), 80);
}

TEST_F(ReadingWindowTest, ToggleSwitchesBetweenHalfAndFullBoard) {
  ResizeTo(817, {801, 600});
  const int line = AddLine(100);

  app.program.OnScreenModeClicked();
  EXPECT_EQ(win().screenModeButton.caption(), "全/半屏");
  EXPECT_EQ(board().rect(), (Rect{0, 0, 801, 600}));
  EXPECT_EQ(board().Objects().at(line).rect.left, 350);
  EXPECT_FALSE(win().nextPageButton.isVisible());
  EXPECT_FALSE(win().previousPageButton.isVisible());
  EXPECT_TRUE(win().screenModeButton.isVisible());
  EXPECT_TRUE(win().playPauseButton.isVisible());
  EXPECT_EQ(win().pagePicture.rect(), (Rect{1, 1, 400, 600}));

  app.program.OnScreenModeClicked();
  EXPECT_EQ(win().screenModeButton.caption(), "半/全屏");
  EXPECT_EQ(board().rect(), (Rect{400, 0, 400, 600}));
  EXPECT_EQ(board().Objects().at(line).rect.left, 150);
  EXPECT_TRUE(win().nextPageButton.isVisible());
  EXPECT_TRUE(win().previousPageButton.isVisible());

  // Any other caption does nothing.
  win().screenModeButton.setCaption("x");
  app.program.OnScreenModeClicked();
  EXPECT_EQ(board().rect(), (Rect{400, 0, 400, 600}));
  EXPECT_EQ(win().screenModeButton.caption(), "x");
}

// The board's text ends above whichever buttons stand over its bottom edge, in every arrangement.
TEST_F(ReadingWindowTest, TheBoardsTextEndsAboveTheButtons) {
  const auto footClear = [this] {
    const Rect board = this->board().rect();
    return board.height - this->board().TextArea().height;
  };
  EXPECT_EQ(footClear(), 0);  // 321 px wide: no buttons show

  ResizeTo(817, {801, 600});  // next page and the screen mode over the board's bottom left
  EXPECT_EQ(footClear(), 2 * 24);
  app.program.OnScreenModeClicked();  // full: play and the screen mode over its bottom middle
  EXPECT_EQ(footClear(), 2 * 24);
  app.program.OnScreenModeClicked();
  EXPECT_EQ(footClear(), 2 * 24);

  // A tall window stacks the board over the page: the buttons stand over the page.
  win().form.stacksWhenTall = true;
  ResizeTo(616, {600, 900});
  ASSERT_TRUE(win().nextPageButton.isVisible());
  EXPECT_EQ(board().rect(), (Rect{0, 0, 600, 450}));
  EXPECT_EQ(footClear(), 0);
  win().form.stacksWhenTall = false;

  // A strip taken from the board stands above the buttons already.
  ResizeTo(817, {801, 600});
  TakeStripFromBoard(win().form, 96);
  EXPECT_EQ(footClear(), 0);
}

TEST_F(ReadingWindowTest, ToggleShowsPageButtonsEvenOnANarrowWindow) {
  app.program.OnScreenModeClicked();
  app.program.OnScreenModeClicked();
  EXPECT_TRUE(win().nextPageButton.isVisible());
  EXPECT_TRUE(win().previousPageButton.isVisible());
}

TEST_F(ReadingWindowTest, ResizeInFullModeRestoresTheHalfArrangement) {
  ResizeTo(817, {801, 600});
  app.program.OnScreenModeClicked();
  ResizeTo(1001, {985, 700});
  EXPECT_EQ(board().rect(), (Rect{492, 0, 492, 700}));
  EXPECT_TRUE(win().nextPageButton.isVisible());
  EXPECT_TRUE(win().previousPageButton.isVisible());
  EXPECT_EQ(win().screenModeButton.caption(), "全/半屏");

  app.program.OnScreenModeClicked();
  EXPECT_EQ(board().rect(), (Rect{492, 0, 492, 700}));
  EXPECT_EQ(win().screenModeButton.caption(), "半/全屏");
  EXPECT_TRUE(win().nextPageButton.isVisible());
}

}  // namespace
}  // namespace vellumo

namespace vellumo {
namespace {

// A board that grows shows lines it did not before: each takes the fade of its distance from the
// current line, which moves to the new middle.
TEST(ReadingWindowResize, EveryLineInSightTakesTheFadeOfItsDistance) {
  ProgramFixture app;
  app.Start();
  app.reading.window.Resize({371, 50, 400, 300}, {384, 261});
  app.program.OnReadingWindowResized();
  SharedState& state = app.program.state();
  BoardModel& board = app.reading.board;
  std::vector<std::int32_t> times;
  for (int i = 1; i <= 60; ++i) times.push_back(i * 1000);
  PlaceLines(state, board, times, 16, board.rect().height / 2);
  state.CurrentLineIndex = 1;
  StepSubtitleBoard(state, state, board, 20);
  TickUntilStill(board);

  app.reading.window.Resize({371, 50, 1000, 900}, {984, 861});
  app.program.OnReadingWindowResized();
  TickUntilStill(board);
  const Rect area = board.rect();
  const int pitch = 16 + state.SubtitleLineGap;
  const int k = area.height / 2 / pitch;
  EXPECT_EQ(board.getObjectTop(state.SubtitleBoardIds[21]), area.height / 2);
  int inSight = 0;
  for (int line = 1; line <= 60; ++line) {
    const BoardObject& object = board.Objects().at(state.SubtitleBoardIds[line]);
    if (object.rect.top + object.rect.height <= 0 || object.rect.top >= area.height) continue;
    ++inSight;
    EXPECT_EQ(object.transparency, FadeAtDistance(std::abs(line - 21), k)) << line;
  }
  EXPECT_GT(inSight, 2 * k);
}

TEST_F(ReadingWindowTest, StripsTakenFromTheBoardStandAboveTheButtonsOneOverAnother) {
  ResizeTo(817, {801, 600});  // the buttons show, over the board's bottom left corner
  const Rect whole = board().rect();
  const int buttonsTop = win().playPauseButton.rect().top;
  ASSERT_LT(buttonsTop, whole.top + whole.height);
  const Rect first = TakeStripFromBoard(win().form, 96);
  EXPECT_EQ(first, (Rect{whole.left, buttonsTop - 96, whole.width, 96}));
  const Rect second = TakeStripFromBoard(win().form, 52);
  EXPECT_EQ(second, (Rect{whole.left, first.top - 52, whole.width, 52}));
  EXPECT_EQ(board().rect(), (Rect{whole.left, whole.top, whole.width, second.top - whole.top}));
  // A small board keeps two thirds of itself.
  const Rect third = TakeStripFromBoard(win().form, 10000);
  EXPECT_EQ(third.height, (second.top - whole.top) / 3);
}

}  // namespace
}  // namespace vellumo
