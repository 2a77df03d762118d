// Lesson texts no one should write still open: the program neither crashes nor hangs on them.
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "qt/vellumo_app.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

// Lists the folder by calling the core's handler directly, then opens the one row with a real
// mouse click. The list exists on screen only after Start(), so call that first. A failed ASSERT
// here ends just this helper.
void OpenOnlyLesson(VellumoApp& app) {
  app.Core().OnFolderBoxLeftButtonReleased();
  ASSERT_EQ(app.PlayWindow().lessonList->count(), 1);
  LessonList& list = *app.PlayWindow().lessonList;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(0)).center());
  QTest::qWait(50);  // a few ticks of the play clock and some painting
}

TEST(Robustness, ALessonTextOfOneTenMegabyteLineOpens) {
  TempFolder book;
  book.Write("Huge.mp3", "not really an mp3");
  book.Write("Huge.lrc", "[00:01.00]" + std::string(10 * 1024 * 1024, 'w') + "\r\n");
  VellumoApp app(book.Text());
  app.Start();
  OpenOnlyLesson(app);
  const SharedState& state = app.Core().state();
  ASSERT_EQ(state.SubtitleBoardIds.size(), 1);
  // At even one pixel a letter, all 10,485,760 letters would be over ten million pixels wide, a
  // hundred times this limit.
  EXPECT_LT(state.SubtitleObjects[1].width, 100000);  // measured as shown, not as stored
}

TEST(Robustness, BinaryGarbageAsLessonTextAndPicturesOpens) {
  TempFolder book;
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(3);
  std::string garbage(2 * 1024 * 1024, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  book.Write("Noise.mp3", garbage.substr(0, 4096));
  book.Write("Noise.lrc", garbage);
  book.Write("Noise/1.jpg", garbage.substr(0, 65536));
  VellumoApp app(book.Text());
  app.Start();
  OpenOnlyLesson(app);
  // An undecodable picture leaves the box empty, while the page counter still shows the first
  // page.
  EXPECT_TRUE(ShownPicture(*app.ReadingWindow().pagePicture).isNull());
  EXPECT_EQ(app.ReadingWindow().pageCounter->text(), QStringLiteral("1"));
}

TEST(Robustness, ShownCaptionsAreCutOnlyWhenTooLong) {
  EXPECT_EQ(ShownCaption("Good morning."), QStringLiteral("Good morning."));
  const QString cut = ShownCaption(std::string(5000, 'x'));
  // 1000 characters are kept and the ellipsis adds one.
  EXPECT_EQ(cut.size(), 1001);
  EXPECT_EQ(cut.back(), QChar(0x2026));
  std::string chinese;
  for (int i = 0; i < 2000; ++i) chinese += "你";
  // Each character is three bytes in UTF-8 but one QChar, so the limit counts characters: 1000 of
  // the 2000 stay, plus the ellipsis.
  EXPECT_EQ(ShownCaption(chinese).size(), 1001);
}

}  // namespace
}  // namespace vellumo::qt
