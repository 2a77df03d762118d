// Lessons whose recordings are not MP3s, as learners get them from textbook sites and podcasts:
// each is listed, opens with its lesson text, and plays.
#include <gst/gst.h>

#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "qt/vellumo_app.h"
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

// Three seconds of a tone, encoded by GStreamer to `path`.
bool MakeRecording(const std::string& encoder, const std::string& path) {
  if (!gst_is_initialized()) gst_init(nullptr, nullptr);
  const std::string description =
      "audiotestsrc num-buffers=30 samplesperbuffer=4410 ! audio/x-raw,rate=44100,channels=1 ! "
      "audioconvert ! audioresample ! " +
      encoder + " ! filesink location=\"" + path + "\"";
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
  if (pipeline == nullptr || error != nullptr) {
    g_clear_error(&error);
    return false;
  }
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(pipeline);
  GstMessage* end = gst_bus_timed_pop_filtered(
      bus, 20 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  const bool made = end != nullptr && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
  if (end != nullptr) gst_message_unref(end);
  gst_object_unref(bus);
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return made;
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
