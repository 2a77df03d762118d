// Lesson folders no one should make, opened in the real windows: for each, the program does not
// crash, the window keeps answering, and what shows is sensible.
#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "qt/vellumo_app.h"
#include "tests/e2e/demo_files.h"
#include "tests/e2e/stall_meter.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

// Encodes into memory, so the picture's format is independent of the file name it is later written
// under; a case can store PNG data as a .jpg.
std::string PictureBytes(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, 20);
  return bytes.toStdString();
}

// The seed is fixed, so a given size yields the same bytes on each run and a failure can be
// repeated.
std::string RandomBytes(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// A generous bound on how long the window may leave the user without an answer: a frozen window
// is a second or more; the figures are measured in bench/. Under the sanitizers everything of ours
// runs several times slower, and that run is there for memory errors.
#ifdef VELLUMO_SANITIZED
constexpr qint64 kAnswerBoundMs = 3000;
#else
constexpr qint64 kAnswerBoundMs = 800;
#endif

const char* const kLessonText = "[00:00.50]One.\r\n[00:01.00]Two.\r\n";

struct BadInputCase {
  const char* name;
  // Runs before the program is created, so the folder is complete when it is first read.
  std::function<void(const TempFolder&)> make;  // writes Unit.* (and more) into the book
  std::function<void(VellumoApp&)> check;       // after the first entry was opened
};

void PrintTo(const BadInputCase& row, std::ostream* out) {
  *out << row.name;
}

class BadInputTest : public testing::TestWithParam<BadInputCase> {};

TEST_P(BadInputTest, NeitherCrashesNorFreezesAndShowsWhatItCan) {
  // Declared before the app so that it is destroyed after it, and the folder outlives the program
  // that reads it.
  TempFolder book;
  GetParam().make(book);
  VellumoApp app(book.Text());
  app.Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.PlayWindow().window));
  // Created only once the window shows, so start-up does not count toward the stall bound.
  StallMeter meter;
  QTest::mouseClick(app.PlayWindow().folderView->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
  LessonList& lessons = *app.PlayWindow().lessonList;
  ASSERT_GE(lessons.count(), 1);
  QTest::mouseClick(lessons.viewport(), Qt::LeftButton, {},
                    lessons.visualItemRect(lessons.item(0)).center());
  // qWait keeps the event loop running; a plain sleep would itself stall the window and hold up
  // its timers.
  QTest::qWait(1000);  // the play clock ticks, the player gets on with it or fails
  GetParam().check(app);
  // Read after the check, so stalls that the check provokes count as well.
  EXPECT_LT(meter.LongestMs(), kAnswerBoundMs);
}

// The recording is bad but its text still loads, giving the two lines of kLessonText. Opening the
// second entry then shows that the failed one has not left the player stuck: its position has to
// pass 300 within 8 s.
void ExpectLinesAndThenAGoodLessonPlays(VellumoApp& app) {
  EXPECT_EQ(app.Core().state().SubtitleBoardIds.size(), 2);
  LessonList& lessons = *app.PlayWindow().lessonList;
  ASSERT_EQ(lessons.count(), 2);
  StallMeter meter;
  QTest::mouseClick(lessons.viewport(), Qt::LeftButton, {},
                    lessons.visualItemRect(lessons.item(1)).center());
  EXPECT_TRUE(WaitFor([&] { return app.PlayWindow().player->Player().Position() > 300; }, 8000));
  EXPECT_LT(meter.LongestMs(), kAnswerBoundMs);
}

// The title says that no lesson text was found; the board must be empty as well.
void ExpectNoLessonText(VellumoApp& app) {
  EXPECT_EQ(app.ReadingWindow().window.windowTitle(), QStringLiteral("未找到课文"));
  EXPECT_TRUE(app.Core().state().SubtitleBoardIds.empty());
}

// The size is captured by value because the returned function runs long after this call has ended.
// The comparison is with the size as fitted into the picture box, not the raw size.
std::function<void(VellumoApp&)> ExpectPageOfSize(QSize size) {
  return [size](VellumoApp& app) {
    const PictureWidget& box = *app.ReadingWindow().pagePicture;
    EXPECT_EQ(ShownPicture(box).size(), FittedIn(box, size));
  };
}

// Recording and text are good here, so the page is the only odd part. page() is called when the
// case runs, not when the suite is built, so the huge picture is made only for its own case.
std::function<void(const TempFolder&)> LessonWithPage(std::function<std::string()> page) {
  return [page](const TempFolder& book) {
    book.Write("Unit.mp3", DemoBytes(".mp3"));
    book.Write("Unit.lrc", kLessonText);
    book.Write("Unit/1.jpg", page());
  };
}

INSTANTIATE_TEST_SUITE_P(
    Folders, BadInputTest,
    testing::Values(BadInputCase{"ZeroByteRecording",
                                 [](const TempFolder& book) {
                                   book.Write("Unit.mp3", "");
                                   book.Write("Unit.lrc", kLessonText);
                                   // The check opens this one as entry 1, after the bad Unit at
                                   // entry 0.
                                   book.Write("Vb.mp3", DemoBytes(".mp3"));
                                 },
                                 ExpectLinesAndThenAGoodLessonPlays},
                    BadInputCase{"RandomBytesRecording",
                                 [](const TempFolder& book) {
                                   book.Write("Unit.mp3", RandomBytes(64 * 1024));
                                   book.Write("Unit.lrc", kLessonText);
                                   book.Write("Vb.mp3", DemoBytes(".mp3"));
                                 },
                                 ExpectLinesAndThenAGoodLessonPlays},
                    BadInputCase{"LessonTextIsAFolder",
                                 [](const TempFolder& book) {
                                   book.Write("Unit.mp3", "mp3");
                                   book.MakeFolder("Unit.lrc");
                                 },
                                 ExpectNoLessonText},
                    BadInputCase{"LessonTextIsAFifo",
                                 [](const TempFolder& book) {
                                   book.Write("Unit.mp3", "mp3");
                                   // Opening a FIFO for reading normally blocks until someone
                                   // opens it for writing, and nobody does here, so an ordinary
                                   // open would freeze the window.
                                   ASSERT_EQ(mkfifo((book.Path() / "Unit.lrc").c_str(), 0600), 0);
                                 },
                                 ExpectNoLessonText},
                    BadInputCase{
                        "CorruptJpeg", LessonWithPage([] {
                          // A real JPEG start lets a decoder begin before it meets the noise,
                          // unlike data refused at its first bytes.
                          return DemoBytes("/1.jpg").substr(0, 600) + RandomBytes(4000);
                        }),
                        [](VellumoApp& app) {
                          // A decoder may give up or return what it got, so both are accepted: no
                          // picture, or one of the full 400 x 600 page fitted into the box.
                          const QImage& shown = ShownPicture(*app.ReadingWindow().pagePicture);
                          EXPECT_TRUE(shown.isNull() ||
                                      shown.size() == FittedIn(*app.ReadingWindow().pagePicture,
                                                               QSize(400, 600)));
                        }},
                    BadInputCase{"PngNamedJpg", LessonWithPage([] {
                                   QImage page(300, 420, QImage::Format_RGB32);
                                   page.fill(Qt::white);
                                   // The page shows only if its format is taken from the bytes,
                                   // not from the name 1.jpg.
                                   return PictureBytes(page, "PNG");
                                 }),
                                 ExpectPageOfSize(QSize(300, 420))},
                    BadInputCase{"OnePixelPicture", LessonWithPage([] {
                                   QImage page(1, 1, QImage::Format_RGB32);
                                   page.fill(Qt::white);
                                   return PictureBytes(page, "JPG");
                                 }),
                                 ExpectPageOfSize(QSize(1, 1))},
                    BadInputCase{"TwelveThousandPixelsSquare", LessonWithPage([] {
                                   // One byte per pixel keeps this image at 144 MB; four bytes per
                                   // pixel would take 576 MB.
                                   QImage page(12000, 12000, QImage::Format_Grayscale8);
                                   page.fill(200);
                                   return PictureBytes(page, "JPG");
                                 }),
                                 // Decoded scaled down to the box it is shown in.
                                 ExpectPageOfSize(QSize(12000, 12000))},
                    BadInputCase{"PictureFolderIsALinkLoop",
                                 [](const TempFolder& book) {
                                   book.Write("Unit.mp3", "mp3");
                                   book.Write("Unit.lrc", kLessonText);
                                   // The link points to itself, so resolving Unit fails instead of
                                   // leading to a folder, and no page can be read from it.
                                   std::filesystem::create_directory_symlink(book.Path() / "Unit",
                                                                             book.Path() / "Unit");
                                 },
                                 ExpectPageOfSize(QSize(400, 600))},  // the cover
                    BadInputCase{"FiveThousandRecordings",
                                 [](const TempFolder& book) {
                                   for (int i = 0; i < 5000; ++i) {
                                     // Counting from 10000 gives each name five digits, so order
                                     // as text and order by number agree.
                                     book.Write("Lesson " + std::to_string(10000 + i) + ".mp3", "");
                                   }
                                 },
                                 [](VellumoApp& app) {
                                   EXPECT_EQ(app.PlayWindow().lessonList->count(), 5000);
                                   EXPECT_EQ(app.PlayWindow().lessonList->selectedItems().size(),
                                             1);
                                 }}),
    CaseName());

}  // namespace
}  // namespace vellumo::qt
