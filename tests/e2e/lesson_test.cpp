// The demo lesson from the folder box to the board, in the real windows.
#include <QTest>

#include <gtest/gtest.h>

#include "qt/vellumo_app.h"
#include "tests/e2e/wait_for.h"

namespace vellumo::qt {
namespace {

// The macro is a string literal, so the compiler joins it to "/demo" into one path.
const std::string kDemoFolder = VELLUMO_SOURCE_SAMPLES "/demo";

TEST(Lesson, ReleasingOverTheFolderBoxListsTheDemoAndSelectingItFillsTheBoard) {
  VellumoApp app(kDemoFolder);
  app.Start();
  PlayWindowQt& play = app.PlayWindow();
  ReadingWindowQt& reading = app.ReadingWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&play.window));

  // The click ends in a release, which lists the folder. The count is read with no wait, so the
  // listing must be done before the click returns.
  QTest::mouseClick(play.folderView->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
  ASSERT_EQ(play.lessonList->count(), 1);
  EXPECT_EQ(play.lessonList->item(0)->text(), QStringLiteral("At the Library.mp3"));

  // The rectangle is in viewport coordinates, so the click goes to the viewport, not to the list
  // itself.
  const QRect entry = play.lessonList->visualItemRect(play.lessonList->item(0));
  QTest::mouseClick(play.lessonList->viewport(), Qt::LeftButton, {}, entry.center());

  SharedState& state = app.Core().state();
  ASSERT_EQ(state.SubtitleBoardIds.size(), 44);  // four headers, twenty sentences in two languages
  // Lines count from 1, so this index also picks the third line's entry in SubtitleBoardIds.
  EXPECT_EQ(state.CurrentLineIndex, 3);
  EXPECT_EQ(state.PageTurnTime(2), "00:50");
  EXPECT_FALSE(state.PageTurnTime(3).empty());
  BoardModel& board = reading.board->Model();
  // Looked up afresh at each call: a copy taken once would keep the place the line had before the
  // board stopped gliding.
  const auto third = [&] { return board.Objects().at(state.SubtitleBoardIds[3]); };
  EXPECT_EQ(third().tint, kRed);
  EXPECT_EQ(third().caption, "Vellumo Demo Book");
  ASSERT_TRUE(WaitFor([&] { return !board.IsGliding(); }));
  EXPECT_EQ(third().rect.top, reading.board->height() / 2);
  EXPECT_EQ(third().rect.left, (reading.board->width() - third().rect.width) / 2);

  EXPECT_EQ(reading.pageCounter->text(), QStringLiteral("1"));
  EXPECT_EQ(ShownPicture(*reading.pagePicture).size(),
            FittedIn(*reading.pagePicture, QSize(400, 600)));

  // The page buttons, once the window is wide enough to show them.
  reading.window.resize(801, 600);
  ASSERT_TRUE(WaitFor([&] { return reading.nextPageButton->isVisible(); }));
  QTest::mouseClick(reading.nextPageButton, Qt::LeftButton);
  EXPECT_EQ(reading.pageCounter->text(), QStringLiteral("2"));
  QTest::mouseClick(reading.previousPageButton, Qt::LeftButton);
  // Back from page 2 to 1, then round to 8, which has no picture.
  QTest::mouseClick(reading.previousPageButton, Qt::LeftButton);
  EXPECT_EQ(reading.pageCounter->text(), QStringLiteral("8"));
  EXPECT_TRUE(ShownPicture(*reading.pagePicture).isNull());
  EXPECT_NE(reading.window.windowTitle(), QStringLiteral("未找到课文"));
  // The recording may be set after the click has returned, so this one is waited for.
  EXPECT_TRUE(WaitFor([&] { return !state.CurrentMedia.IsEmpty(); }));
}

}  // namespace
}  // namespace vellumo::qt
