// Lessons whose recordings are not MP3s, as learners get them from textbook sites and podcasts:
// each is listed, opens with its lesson text, and plays.
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "qt/vellumo_app.h"
#include "tests/e2e/made_recording.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

struct FormatCase {
  const char* name;
  const char* file;     // the recording's name in the lesson folder
  const char* encoder;  // what makes it from raw sound, as a GStreamer description
};

void PrintTo(const FormatCase& row, std::ostream* out) {
  *out << row.name;
}

class RecordingFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(RecordingFormatTest, IsListedOpensWithItsTextAndPlays) {
  TempFolder book;
  ASSERT_TRUE(MakeRecording(GetParam().encoder, (book.Path() / GetParam().file).string()));
  book.Write("Unit.lrc", "[00:00.50]One.\r\n[00:01.00]Two.\r\n");
  VellumoApp app(book.Text());
  app.Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.PlayWindow().window));
  QTest::mouseClick(app.PlayWindow().folderView->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
  LessonList& lessons = *app.PlayWindow().lessonList;
  ASSERT_EQ(lessons.count(), 1);
  EXPECT_EQ(lessons.item(0)->text().toStdString(), GetParam().file);
  QTest::mouseClick(lessons.viewport(), Qt::LeftButton, {},
                    lessons.visualItemRect(lessons.item(0)).center());
  EXPECT_TRUE(WaitFor([&] { return app.PlayWindow().player->Player().Position() > 300; }, 8000));
  EXPECT_FALSE(app.PlayWindow().player->Player().Failed());
  EXPECT_EQ(app.Core().state().SubtitleBoardIds.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Recordings, RecordingFormatTest,
                         testing::Values(FormatCase{"Wav", "Unit.wav", "wavenc"},
                                         FormatCase{"OggVorbis", "Unit.ogg", "vorbisenc ! oggmux"},
                                         FormatCase{"Opus", "Unit.opus", "opusenc ! oggmux"},
                                         FormatCase{"Flac", "Unit.FLAC", "flacenc"},
                                         FormatCase{"M4aAac", "Unit.m4a", "avenc_aac ! mp4mux"}),
                         CaseName());

}  // namespace
}  // namespace vellumo::qt
