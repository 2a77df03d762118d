// The play window as its users expect it: the lesson list keeps its selection and reports every
// choice, the seek bar seeks wherever it is clicked, the empty page area hides what lies beneath,
// and the program starts where the user points.
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "qt/vellumo_app.h"
#include "tests/e2e/demo_files.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

// A lesson with the demo's recording, two pages and page 2 marked at 00:02.
void WriteLesson(const TempFolder& book) {
  book.Write("Unit.mp3", DemoBytes(".mp3"));
  book.Write("Unit.lrc",
             "[00:00.50]One.\r\n"
             "\xB7\xAD"           // 翻
             "2[00:02]2\xD2\xB3"  // 页
             "[00:03.00]Two.\r\n");
  book.Write("Unit/1.jpg", DemoBytes("/1.jpg"));
  book.Write("Unit/2.jpg", DemoBytes("/2.jpg"));
}

// The folder box shows where the listed folder is: every folder from the root down to it, each
// indented a level more, the current one selected, its subfolders under it; a double-click on any
// folder above climbs straight to it.
TEST(FolderBox, ShowsThePathDownToTheFolderAndClimbsToAnyFolderAbove) {
  TempFolder root;
  root.MakeFolder("Book/Unit 1/Audio");
  root.MakeFolder("Book/Unit 2");
  VellumoApp app(root.Text() + "/Book/Unit 1");
  app.Start();
  FolderView& folders = *app.PlayWindow().folderView;
  // Where each row's drawing starts: the first pixel from the left that is not the background.
  const auto indentations = [&] {
    const QImage shown = folders.viewport()->grab().toImage();
    std::vector<int> lefts;
    for (int row = 0; row < folders.count(); ++row) {
      const QRect rect = folders.visualItemRect(folders.item(row));
      int left = rect.right();
      for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = 0; x < left; ++x) {
          if (shown.pixel(x, y) != shown.pixel(0, y)) left = x;
        }
      }
      lefts.push_back(left);
    }
    return lefts;
  };
  ASSERT_TRUE(WaitFor([&] { return !folders.IsListing(); }));
  ASSERT_GE(folders.count(), 4);
  const int unit = folders.count() - 2;
  EXPECT_EQ(folders.item(0)->text(), QStringLiteral("/"));
  EXPECT_EQ(folders.item(unit - 1)->text(), QStringLiteral("Book"));
  EXPECT_EQ(folders.item(unit)->text(), QStringLiteral("Unit 1"));
  EXPECT_EQ(folders.item(unit + 1)->text(), QStringLiteral("Audio"));
  EXPECT_EQ(folders.currentRow(), unit) << "the current folder is the selected row";
  const std::vector<int> lefts = indentations();
  for (std::size_t row = 1; row < lefts.size(); ++row) {
    EXPECT_GT(lefts[row], lefts[row - 1]) << "row " << row << " is indented a level more";
  }

  const QPoint book = folders.visualItemRect(folders.item(unit - 1)).center();
  QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, book);
  QTest::mouseDClick(folders.viewport(), Qt::LeftButton, {}, book);
  EXPECT_EQ(folders.Folder(), root.Text() + "/Book");
  ASSERT_TRUE(WaitFor([&] { return !folders.IsListing(); }));
  EXPECT_EQ(folders.currentItem()->text(), QStringLiteral("Book"));
  EXPECT_EQ(folders.item(folders.count() - 2)->text(), QStringLiteral("Unit 1"));
  EXPECT_EQ(folders.item(folders.count() - 1)->text(), QStringLiteral("Unit 2"));
}

class PlayWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteLesson(book);
    app.Start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&play().window));
    app.Core().OnFolderBoxLeftButtonReleased();
    ASSERT_EQ(list().count(), 1);
  }

  PlayWindowQt& play() { return app.PlayWindow(); }
  ReadingWindowQt& reading() { return app.ReadingWindow(); }
  LessonList& list() { return *play().lessonList; }
  AudioPlayback& player() { return play().player->Player(); }
  void ClickList(QPoint where, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list().viewport(), Qt::LeftButton, modifiers, where);
  }
  QPoint Entry() { return list().visualItemRect(list().item(0)).center(); }
  bool Selected() { return list().selectedItems().size() == 1; }

  TempFolder book;
  VellumoApp app{book.Text()};
};

TEST_F(PlayWindowTest, ClicksOffTheEntryKeepTheSelectionAndThePageStillTurns) {
  ClickList(Entry());
  ASSERT_TRUE(Selected());
  ClickList(QPoint(10, list().viewport()->height() - 5));  // below the last entry
  EXPECT_TRUE(Selected());
  ClickList(Entry(), Qt::ControlModifier);  // Ctrl on the selected entry does not unselect it
  EXPECT_TRUE(Selected());
  ClickList(QPoint(10, list().viewport()->height() - 5));
  ASSERT_TRUE(Selected());

  // The marked turn finds page 2 of the still selected lesson.
  ASSERT_TRUE(WaitFor([&] { return reading().pageCounter->text() == QStringLiteral("2"); }, 15000))
      << play().window.windowTitle().toStdString() << " " << player().Position() << " failed "
      << player().Failed() << " " << app.Core().state().PageTurnTime(2) << " "
      << reading().pageCounter->text().toStdString();
  EXPECT_EQ(ShownPicture(*reading().pagePicture).size(),
            FittedIn(*reading().pagePicture, QSize(400, 600)));
}

TEST_F(PlayWindowTest, EveryClickOnAnEntryOpensItsLessonAgain) {
  ClickList(Entry());
  ASSERT_TRUE(WaitFor([&] { return player().Position() > 1200; }, 15000));
  ClickList(Entry());  // the entry that is already selected
  EXPECT_LT(player().Position(), 1000);
  EXPECT_EQ(app.Core().state().SubtitleTimes.size(), 2);
  EXPECT_EQ(reading().pageCounter->text(), QStringLiteral("1"));
  EXPECT_TRUE(
      WaitFor([&] { return player().Position() > 500; }, 15000));  // and plays from its start
}

TEST_F(PlayWindowTest, TheSeekBarSeeksWhereItsGrooveIsClickedAndByKeys) {
  ClickList(Entry());
  SeekBar& bar = play().player->PositionBar();
  ASSERT_TRUE(WaitFor([&] { return bar.maximum() > 60000 && player().Position() > 0; }, 15000));
  const qint64 duration = player().Duration();
  // The bar follows the playing position.
  EXPECT_TRUE(WaitFor([&] { return bar.value() > 500; }, 5000));
  EXPECT_LT(std::abs(bar.value() - player().Position()), 400)
      << bar.value() << " " << player().Position();
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() * 3 / 4, bar.height() / 2));
  const qint64 target = duration * 3 / 4;
  ASSERT_TRUE(WaitFor([&] { return std::abs(player().Position() - target) < duration / 10; }))
      << player().Position() << " of " << duration;

  // Keys: an arrow steps a little, Page Up / Down a lot, from where the bar stands.
  bar.setFocus();
  const qint64 before = player().Position();
  QTest::keyClick(&bar, Qt::Key_PageDown);
  ASSERT_TRUE(WaitFor([&] { return player().Position() < before - 20000; }))
      << before << " -> " << player().Position();
  EXPECT_TRUE(WaitFor([&] { return bar.value() < before - 20000; })) << bar.value();
  const qint64 back = player().Position();
  QTest::keyClick(&bar, Qt::Key_Right);
  EXPECT_TRUE(WaitFor([&] { return player().Position() > back + 3000; }))
      << back << " -> " << player().Position();
}

TEST_F(PlayWindowTest, AMissingPageHidesThePageCounterBeneathIt) {
  ClickList(Entry());
  reading().window.resize(801, 600);
  ASSERT_TRUE(WaitFor([&] { return reading().previousPageButton->isVisible(); }));
  QTest::mouseClick(reading().previousPageButton, Qt::LeftButton);  // 1 -> 8, which is missing
  ASSERT_EQ(reading().pageCounter->text(), QStringLiteral("8"));
  ASSERT_TRUE(ShownPicture(*reading().pagePicture).isNull());
  ASSERT_TRUE(reading().pagePicture->geometry().contains(reading().pageCounter->geometry()));

  const QImage shown = reading().window.grab(reading().pageCounter->geometry()).toImage();
  const QRgb background = shown.pixel(0, 0);
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != background;
  }
  EXPECT_EQ(differing, 0);
}

TEST(StartPlace, StartingOnAFolderListsItAndOnARecordingOpensIt) {
  TempFolder book;
  WriteLesson(book);
  book.Write("Other.mp3", "mp3");
  const std::string folder = book.Text();
  {
    const StartPlace place = StartPlaceFromArguments({folder}, {});
    VellumoApp app(place.folder);
    app.StartAt(place);
    EXPECT_EQ(app.PlayWindow().lessonList->count(), 2);
    EXPECT_TRUE(app.PlayWindow().lessonList->selectedItems().isEmpty());
    EXPECT_TRUE(app.Core().state().SubtitleTimes.empty());
  }
  {
    const StartPlace place = StartPlaceFromArguments({folder + "/Unit.mp3"}, {});
    VellumoApp app(place.folder);
    app.StartAt(place);
    ASSERT_EQ(app.PlayWindow().lessonList->selectedItems().size(), 1);
    EXPECT_EQ(app.PlayWindow().lessonList->selectedItems().front()->text(),
              QStringLiteral("Unit.mp3"));
    EXPECT_EQ(app.Core().state().SubtitleTimes.size(), 2);
    EXPECT_EQ(ShownPicture(*app.ReadingWindow().pagePicture).size(),
              FittedIn(*app.ReadingWindow().pagePicture, QSize(400, 600)));
    EXPECT_TRUE(WaitFor([&] { return app.PlayWindow().player->Player().Position() > 0; }, 15000));
  }
}

TEST(StartPlace, TheProgramGivenAMissingPathSaysSoOnceAndStarts) {
  QTemporaryDir settings;
  const ProgramRun run =
      RunProgramUntilItSays({QStringLiteral("/no/such/lesson.mp3")}, settings.path(),
                            "vellumo: no such folder or recording: /no/such/lesson.mp3\n");
  ASSERT_TRUE(run.saidIt) << run.said.toStdString();
  EXPECT_TRUE(run.running);
  EXPECT_EQ(run.said.count("vellumo:"), 1) << run.said.toStdString();
}

}  // namespace
}  // namespace vellumo::qt
