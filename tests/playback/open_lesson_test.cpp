#include "playback/open_lesson.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lessontext/lesson_text_file.h"
#include "platform/host_file_system.h"
#include "tests/support/program_fixture.h"
#include "tests/support/temp_folder.h"

namespace vellumo {
namespace {

// A lesson folder on disk with the host file system, as the program reads it.
class OpenLessonTest : public testing::Test {
 protected:
  void SetUp() override {
    program.OnPlayWindowCreated();
    reading.window.Resize({371, 50, 817, 639}, {801, 600});
    program.OnReadingWindowResized();
    play.folderBox.setFolder(book.Text());
  }
  void Select(const std::string& entry) {
    play.lessonList.items = {entry};
    play.lessonList.selected = 0;
    program.OnLessonSelected();
  }

  TempFolder book;
  HostFileSystem files;
  FakeProcessEnd process;
  FakePlayWindow play;
  FakeReadingWindow reading;
  FakeTimer practiceTimer{0};
  Program program{play.form, reading.form, {files, process, practiceTimer, "COVER"}};
  SharedState& state = program.state();
};

TEST_F(OpenLessonTest, PlaysTakesPageTimesLoadsLinesAndShowsPageOne) {
  book.Write("Unit3.mp3", "mp3");
  book.Write("Unit3.lrc",
             "[ti:Unit 3]\r\n[ar:Ann]\r\n"
             "\xB7\xAD"
             "2[00:41]2\xD2\xB3[00:41.20]Look.\r\n"
             "[00:43.00]\xBF\xB4\xA1\xA3\r\n"  // 看。
             "\xB7\xAD"
             "5[01:02.50]5\xD2\xB3[01:02.50]Page five.\r\n");
  book.Write("Unit3/1.jpg", "page one");
  state.ShownPage = 5;
  reading.pageCounter.setCaption("5");
  Select("Unit3.mp3");

  EXPECT_EQ(play.player.calls,
            (std::vector<std::string>{"open " + book.Text() + "\\Unit3.mp3", "play"}));
  EXPECT_EQ(state.PageTurnTime(2), "00:41");
  EXPECT_EQ(state.PageTurnTime(5), "01:02");
  for (int page : {3, 4, 6, 7, 8}) EXPECT_EQ(state.PageTurnTime(page), "") << page;
  EXPECT_EQ(state.SubtitleTimes.size(), 5);
  EXPECT_EQ(state.CurrentLineIndex, 3);
  EXPECT_EQ(reading.board.Objects().at(state.SubtitleBoardIds[4]).caption, "看。");
  EXPECT_EQ(reading.window.caption(), reading_window::kTipsCaption);
  EXPECT_EQ(reading.pageCounter.caption(), "1");
  EXPECT_EQ(reading.pagePicture.picture, "page one");
  // Page one, to be kept by its path; ready ahead of time: the pages 下一页 and 上一页 turn to,
  // and the pages the recording turns to.
  const std::string pictures = book.Text() + "\\Unit3/";
  EXPECT_EQ(reading.pagePicture.prepared,
            (std::vector<std::string>{pictures + "1.jpg", pictures + "2.jpg", pictures + "8.jpg",
                                      pictures + "2.jpg", pictures + "5.jpg"}));
}

// A text timed against a slightly different recording says by how much in an [offset:] tag: its
// lines and its page turns all come that much sooner; its headers stay where they are.
TEST_F(OpenLessonTest, AnOffsetTagShiftsEveryLineAndPageTurn) {
  book.Write("Unit3.mp3", "mp3");
  book.Write("Unit3.lrc",
             "[ti:Unit 3]\r\n[offset:+1000]\r\n"
             "\xB7\xAD"
             "2[00:41]2\xD2\xB3[00:41.20]Look.\r\n"
             "[00:00.50]Sooner than the start.\r\n");
  Select("Unit3.mp3");
  EXPECT_EQ(state.PageTurnTime(2), "00:40");
  ASSERT_EQ(state.SubtitleTimes.size(), 3);
  EXPECT_EQ(state.SubtitleTimes[1], 0);
  EXPECT_EQ(state.SubtitleTimes[2], 40200);
  EXPECT_EQ(state.SubtitleTimes[3], 0);
}

// A textbook CD track runs to 1 h 50 min: a page marked from 100 minutes on keeps all its minutes.
TEST_F(OpenLessonTest, PageTimesFromHundredMinutesOnKeepTheirMinutes) {
  book.Write("Unit3.mp3", "mp3");
  book.Write("Unit3.lrc",
             "\xB7\xAD"
             "2[02:10.50]2\xD2\xB3[02:10.50]Page two.\r\n"
             "\xB7\xAD"
             "3[100:05]3\xD2\xB3[100:05.20]Page three.\r\n"
             "\xB7\xAD"
             "4[109:59.50]4\xD2\xB3[109:59.50]Page four.\r\n");
  Select("Unit3.mp3");
  EXPECT_EQ(state.PageTurnTime(2), "02:10");
  EXPECT_EQ(state.PageTurnTime(3), "100:05");
  EXPECT_EQ(state.PageTurnTime(4), "109:59");
  ASSERT_EQ(state.SubtitleTimes.size(), 3);
  EXPECT_EQ(state.SubtitleTimes[2], 6005200);
  EXPECT_EQ(state.SubtitleTimes[3], 6599500);
}

TEST_F(OpenLessonTest, WithoutLessonTextTheCaptionSaysSoAndStays) {
  book.Write("UNIT3.MP3", "mp3");
  book.Write("UNIT3/1.jpg", "page one");
  Select("UNIT3.MP3");
  EXPECT_EQ(play.player.calls.front(), "open " + book.Text() + "\\UNIT3.MP3");
  EXPECT_EQ(reading.window.caption(), "未找到课文");
  EXPECT_TRUE(reading.board.Objects().empty());
  for (int page = 2; page <= 8; ++page) EXPECT_EQ(state.PageTurnTime(page), "");
  EXPECT_EQ(reading.pagePicture.picture, "page one");

  // The notice stays over the layout's tips and the docking's word until the next lesson opens.
  program.OnReadingWindowResized();
  program.OnPlayWindowMoved();
  EXPECT_EQ(reading.window.caption(), "未找到课文");
  book.Write("Unit4.mp3", "mp3");
  book.Write("Unit4.lrc", "[00:01.00]Hi\r\n");
  Select("Unit4.mp3");
  EXPECT_EQ(reading.window.caption(), reading_window::kTipsCaption);
  EXPECT_EQ(state.SubtitleTimes.size(), 1);
}

// A text that is there but cannot be read says why, and the notice stays as the missing one's does;
// a text beyond the bound is refused without being read (a sparse file: no disk is used).
TEST_F(OpenLessonTest, ALessonTextTooLargeToReadSaysSoAndIsNotRead) {
  book.Write("Unit3.mp3", "mp3");
  book.Write("Unit3.lrc", "[00:01.00]Hi\r\n");
  std::filesystem::resize_file(book.Path() / "Unit3.lrc", kMostLessonTextBytes + 1);
  Select("Unit3.mp3");
  EXPECT_EQ(reading.window.caption(), "课文无法读取：文件太大");
  EXPECT_TRUE(reading.board.Objects().empty());
  program.OnPlayWindowMoved();
  EXPECT_EQ(reading.window.caption(), "课文无法读取：文件太大");
}

// Pages as lesson packs name them, and a book longer than eight pages.
TEST_F(OpenLessonTest, PagesByAnyNameAreFoundAndTheLastPageIsReached) {
  book.Write("Unit3.mp3", "mp3");
  book.Write("Unit3.lrc",
             "[00:01.00]Hi\r\n\xB7\xAD"
             "10[00:05]10\xD2\xB3[00:05.00]Page ten.\r\n");
  for (int page = 1; page <= 10; ++page) {
    char name[16];
    std::snprintf(name, sizeof name, "Unit3/%03d.png", page);
    book.Write(name, "png " + std::to_string(page));
  }
  book.Write("Unit3/notes.txt", "not a page");
  Select("Unit3.mp3");
  EXPECT_EQ(state.PageTurnTime(10), "00:05");
  EXPECT_EQ(reading.pagePicture.picture, "png 1");
  program.OnPreviousPageClicked();  // round to the last page
  EXPECT_EQ(reading.pageCounter.caption(), "10");
  EXPECT_EQ(reading.pagePicture.picture, "png 10");
  program.OnNextPageClicked();
  EXPECT_EQ(reading.pagePicture.picture, "png 1");
  program.OnNextPageClicked();
  EXPECT_EQ(reading.pagePicture.picture, "png 2");
}

// Subtitles as subtitle tools write them, looked for when there is no .lrc.
TEST_F(OpenLessonTest, ASubRipOrWebVttTextIsReadWhenThereIsNoLrc) {
  book.Write("Unit3.mp3", "mp3");
  book.Write("Unit3.srt",
             "1\r\n00:00:01,000 --> 00:00:02,500\r\n<i>One.</i>\r\n\r\n"
             "2\r\n00:00:04,000 --> 00:00:05,000\r\nTwo.\r\n");
  book.Write("Unit4.mp3", "mp3");
  book.Write("Unit4.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\n<v Tom>Hi\n");
  book.Write("Unit4.lrc", "[00:03.00]From the lrc\r\n");
  Select("Unit3.mp3");
  EXPECT_EQ(reading.window.caption(), reading_window::kTipsCaption);
  ASSERT_EQ(state.SubtitleTimes.size(), 2);
  EXPECT_EQ(reading.board.Objects().at(state.SubtitleBoardIds[1]).caption, "One.");
  EXPECT_EQ(state.LineEnd(1), 2500);
  Select("Unit4.mp3");  // the .lrc first
  ASSERT_EQ(state.SubtitleTimes.size(), 1);
  EXPECT_EQ(reading.board.Objects().at(state.SubtitleBoardIds[1]).caption, "From the lrc");
  EXPECT_EQ(state.LineEnd(1), std::nullopt);
  std::filesystem::remove(book.Path() / "Unit4.lrc");
  Select("Unit4.mp3");
  EXPECT_EQ(reading.board.Objects().at(state.SubtitleBoardIds[1]).caption, "Tom: Hi");
}

// A text the guess reads wrongly is read as the learner says, for that lesson only, and the choice
// is kept with the learner's settings.
TEST_F(OpenLessonTest, TheLearnersEncodingForALessonIsUsedAndRemembered) {
  book.Write("Unit3.mp3", "mp3");
  book.Write("Unit3.lrc", "[00:01.00]\xC3\xA8\r\n");  // 猫 in GBK, or è in UTF-8
  book.Write("Unit4.mp3", "mp3");
  book.Write("Unit4.lrc", "[00:01.00]\xC3\xA8\r\n");
  const auto caption = [&] {
    return reading.board.Objects().at(state.SubtitleBoardIds[1]).caption;
  };
  Select("Unit3.mp3");
  EXPECT_EQ(caption(), "猫");
  EXPECT_EQ(program.LessonTextEncoding(), TextEncoding::kAutomatic);
  program.OnLearnerAction(LearnerAction::kTextEncoding);  // GBK: as the guess
  EXPECT_EQ(caption(), "猫");
  program.OnLearnerAction(LearnerAction::kTextEncoding);  // UTF-8
  EXPECT_EQ(caption(), "è");
  EXPECT_EQ(program.LessonTextEncoding(), TextEncoding::kUtf8);
  EXPECT_EQ(play.player.calls.size(), 2u);  // opened and played once: the recording goes on

  Select("Unit4.mp3");  // another lesson: the guess
  EXPECT_EQ(caption(), "猫");
  const Remembered kept = program.Remember();
  Program next{play.form, reading.form, {files, process, practiceTimer, "COVER"}};
  next.OnPlayWindowCreated();
  next.Restore(kept);
  play.lessonList.items = {"Unit3.mp3"};
  play.lessonList.selected = 0;
  next.OnLessonSelected();
  EXPECT_EQ(next.LessonTextEncoding(), TextEncoding::kUtf8);
  EXPECT_EQ(reading.board.Objects().at(next.state().SubtitleBoardIds[1]).caption, "è");
  next.OnLearnerAction(LearnerAction::kTextEncoding);  // automatic again: nothing kept
  EXPECT_TRUE(next.Remember().lessonEncodings.empty());
}

TEST_F(OpenLessonTest, WithoutAFirstPageTheCoverIsShown) {
  book.Write("第一课.mp3", "mp3");
  book.Write("第一课.lrc", "[00:01.00]Hi\r\n");
  Select("第一课.mp3");
  EXPECT_EQ(reading.pagePicture.picture, "COVER");
  EXPECT_EQ(reading.window.caption(), reading_window::kTipsCaption);
}

// A lesson chosen plays, and the captions say so, also when playback was paused before.
TEST_F(OpenLessonTest, OpeningPlaysAndTheCaptionsSaySo) {
  book.Write("Unit3.mp3", "mp3");
  program.OnPlayPauseClicked();
  Select("Unit3.mp3");
  EXPECT_EQ(play.player.calls.back(), "play");
  EXPECT_EQ(play.playStateLabel.caption(), "播放");
  EXPECT_EQ(reading.playPauseButton.caption(), "点击暂停");
}

TEST_F(OpenLessonTest, ARecordingNamedAtStartIsListedSelectedAndOpened) {
  book.Write("Unit1.mp3", "mp3");
  book.Write("Unit2.mp3", "mp3");
  book.Write("Unit2.lrc", "[00:01.00]Hi\r\n");
  program.ListAndOpen("Unit2.mp3");
  EXPECT_EQ(play.lessonList.items, (std::vector<std::string>{"Unit1.mp3", "Unit2.mp3"}));
  EXPECT_EQ(play.lessonList.selectedText(), "Unit2.mp3");
  EXPECT_EQ(play.player.calls.front(), "open " + book.Text() + "\\Unit2.mp3");
  EXPECT_EQ(state.SubtitleTimes.size(), 1);
}

TEST_F(OpenLessonTest, AFolderOrAFileNotListedAtStartIsListedAndOpensNothing) {
  book.Write("Unit1.mp3", "mp3");
  book.Write("Notes.txt", "not a recording");
  for (const char* recording : {"", "Notes.txt"}) {
    program.ListAndOpen(recording);
    EXPECT_EQ(play.lessonList.items, (std::vector<std::string>{"Unit1.mp3"})) << recording;
    EXPECT_EQ(play.lessonList.selectedText(), "") << recording;
    EXPECT_TRUE(play.player.calls.empty()) << recording;
  }
}

}  // namespace
}  // namespace vellumo
