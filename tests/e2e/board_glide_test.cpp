// While the lines glide, each tick shows a layer drawn once and repaints only the columns that hold
// lines or marks: what is on screen at every tick must be what a fresh paint of the board draws.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_looks.h"
#include "qt/board_widget.h"
#include "qt/qt_convert.h"

namespace vellumo::qt {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 300;

// A board widget filling a window of its own, shown.
class BoardGlide : public testing::Test {
 protected:
  void SetUp() override {
    // What a window shows is read back from its backing store only off screen.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) GTEST_SKIP();
    window.resize(kWidth, kHeight);
    board = new BoardWidget(&window);
    board->Model().setRect({0, 0, kWidth, kHeight});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // A line of `text` at its measured size, its top left corner at (left, top).
  int AddLine(const std::string& text, int left, int top) {
    BoardModel& model = board->Model();
    ObjectUnit unit{text};
    unit.width = model.measureObjectWidth(unit);
    unit.height = model.measureObjectHeight(unit);
    return model.addObject(unit, left < 0 ? (kWidth - unit.width) / 2 : left, top);
  }

  QWidget window;
  BoardWidget* board = nullptr;
};

TEST_F(BoardGlide, WhatIsShownAtEveryTickIsWhatAFreshPaintDraws) {
  BoardModel& model = board->Model();

  // Lines of several widths, a repeat count beside one and an A–B bar over three.
  std::vector<int> ids;
  for (int i = 0; i < 14; ++i) {  // centred
    ids.push_back(
        AddLine(i % 3 == 0 ? "Hi." : "A longer line of the lesson, number " + std::to_string(i), -1,
                10 + 30 * i));
  }
  model.setNote(ids[4], "2/3");
  model.setRangeBar(ids[3], ids[5]);

  for (int direction : {-1, 1}) {
    for (int id : ids) model.glideObject(id, 2, 30, 30 * direction);
    int ticks = 0;
    while (model.IsGliding() && ticks < 100) {
      QTest::qWait(10);  // the board's own timer ticks
      QApplication::sendPostedEvents(&window, QEvent::UpdateRequest);  // and what it asked shows
      const QImage shown =
          window.screen()->grabWindow(window.winId(), 0, 0, kWidth, kHeight).toImage();
      const QImage fresh = board->grab().toImage();
      ASSERT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                fresh.convertToFormat(QImage::Format_RGB32))
          << "tick " << ticks << " going " << direction;
      ++ticks;
    }
    EXPECT_GT(ticks, 3);
  }
}

// Rows [from, to) of `image` that hold anything but the board's background.
int RowsWithInk(const QImage& image, int from, int to) {
  const QRgb background = ToQColor(kBoardBackground).rgb();
  int rows = 0;
  for (int y = from; y < to; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

// Buttons stand in the board's foot: the lines are cut at its top edge, while they stand and while
// they glide through it.
TEST_F(BoardGlide, TheFootKeptClearForButtonsShowsNoText) {
  constexpr int kFoot = 48;
  BoardModel& model = board->Model();
  std::vector<int> ids;
  for (int i = 0; i < 12; ++i) {
    ids.push_back(AddLine("A line of the lesson that reaches the foot, number " + std::to_string(i),
                          10, 6 + 26 * i));
  }
  const auto shown = [&] {
    QApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    return window.screen()->grabWindow(window.winId(), 0, 0, kWidth, kHeight).toImage();
  };
  ASSERT_GT(RowsWithInk(shown(), kHeight - kFoot, kHeight), 0);  // the lines reach the bottom

  model.keepFootClear(kFoot);
  EXPECT_EQ(RowsWithInk(shown(), kHeight - kFoot, kHeight), 0);
  EXPECT_GT(RowsWithInk(shown(), kHeight - kFoot - 26, kHeight - kFoot), 0);

  for (int id : ids) model.glideObject(id, 2, 26, -26);
  int ticks = 0;
  while (model.IsGliding() && ticks < 100) {
    QTest::qWait(10);
    ASSERT_EQ(RowsWithInk(shown(), kHeight - kFoot, kHeight), 0) << "tick " << ticks;
    ++ticks;
  }
  EXPECT_GT(ticks, 3);
}

}  // namespace
}  // namespace vellumo::qt
