// Lesson packs zipped on Chinese Windows carry GBK file names, which are not UTF-8: they are listed
// readable, and the lesson opens with its text, its pictures and its recording.
#include <QTest>

#include <gtest/gtest.h>

#include "qt/vellumo_app.h"
#include "tests/e2e/demo_files.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

TEST(Names, AGbkNamedLessonAndFolderAreListedReadableAndOpen) {
  const std::string lesson = "\xB5\xDA\xD2\xBB\xBF\xCE";  // 第一课 in GBK
  const std::string book = "\xD3\xA2\xD3\xEF";            // 英语 in GBK
  TempFolder root;
  root.Write(book + "/" + lesson + ".mp3", DemoBytes(".mp3"));
  root.Write(book + "/" + lesson + ".lrc", "[00:00.50]\xC4\xE3\xBA\xC3\r\n");  // 你好
  root.Write(book + "/" + lesson + "/1.jpg", DemoBytes("/1.jpg"));

  VellumoApp app(root.Text());
  app.Start();
  FolderView& folders = *app.PlayWindow().folderView;
  ASSERT_TRUE(WaitFor([&] { return !folders.IsListing(); }));
  QListWidgetItem& bookEntry = *folders.item(folders.count() - 1);  // the root's one subfolder
  EXPECT_EQ(bookEntry.text(), QStringLiteral("英语"));

  // Into the book as a user goes: a double-click on its folder, then a click in the folder box.
  const QRect entry = folders.visualItemRect(&bookEntry);
  QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, entry.center());
  QTest::mouseDClick(folders.viewport(), Qt::LeftButton, {}, entry.center());
  EXPECT_EQ(folders.Folder(), root.Text() + "/" + book);
  QTest::mouseClick(folders.viewport(), Qt::LeftButton, {}, QPoint(5, 200));
  LessonList& lessons = *app.PlayWindow().lessonList;
  ASSERT_EQ(lessons.count(), 1);
  EXPECT_EQ(lessons.item(0)->text(), QStringLiteral("第一课.mp3"));

  QTest::mouseClick(lessons.viewport(), Qt::LeftButton, {},
                    lessons.visualItemRect(lessons.item(0)).center());
  const SharedState& state = app.Core().state();
  ASSERT_EQ(state.SubtitleBoardIds.size(), 1);
  EXPECT_EQ(app.ReadingWindow().board->Model().Objects().at(state.SubtitleBoardIds[1]).caption,
            "你好");
  EXPECT_EQ(ShownPicture(*app.ReadingWindow().pagePicture).size(),
            FittedIn(*app.ReadingWindow().pagePicture, QSize(400, 600)));
  EXPECT_NE(app.ReadingWindow().window.windowTitle(), QStringLiteral("未找到课文"));
  AudioPlayback& player = app.PlayWindow().player->Player();
  EXPECT_TRUE(WaitFor([&] { return player.Position() > 300; }, 8000))
      << "failed: " << player.Failed();
}

}  // namespace
}  // namespace vellumo::qt
