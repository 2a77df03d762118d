#include "board/subtitle_loader.h"

#include <gtest/gtest.h>

#include "lesson/shared_state.h"
#include "lessontext/lesson_text_file.h"
#include "tests/support/fake_file_system.h"
#include "tests/support/fixed_measure.h"

namespace vellumo {
namespace {

class SubtitleLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    state.SubtitleLineGap = 20;
    board.setRect({0, 0, 400, 300});
  }
  void Load(const std::string& text) {
    files.AddFile("L.lrc", text);
    LoadSubtitles(state, state, board, ReadLessonText(files, "L.lrc").bytes);
  }
  const BoardObject& Line(int i) { return board.Objects().at(state.SubtitleBoardIds[i]); }

  SharedState state;
  FixedMeasure measure;
  BoardModel board{measure};
  FakeFileSystem files;
};

TEST_F(SubtitleLoaderTest, StacksTheLinesFromTheBoardsMiddle) {
  measure.widths = {{"one", 120}, {"two", 201}, {"three", 90}};
  Load("[00:01.00]one\r\n[00:02.00]two\r\n[00:03.00]three\r\n");
  ASSERT_EQ(state.SubtitleBoardIds.size(), 3);
  // Placed before the first glide has moved anything.
  EXPECT_EQ(Line(1).rect, (Rect{140, 150, 120, 16}));
  EXPECT_EQ(Line(2).rect, (Rect{99, 186, 201, 16}));
  EXPECT_EQ(Line(3).rect, (Rect{155, 222, 90, 16}));
  EXPECT_EQ(state.SubtitleObjects[2].width, 201);
  EXPECT_EQ(state.SubtitleObjects[2].height, 16);
  // Line 3 is current and glides to the middle; the others follow.
  EXPECT_EQ(state.CurrentLineIndex, 3);
  EXPECT_EQ(Line(3).tint, kRed);
  while (board.IsGliding()) board.Tick();
  EXPECT_EQ(Line(3).rect.top, 150);
  EXPECT_EQ(Line(1).rect.top, 78);
}

TEST_F(SubtitleLoaderTest, OddSizesAndWideCaptionsTruncateTowardZero) {
  board.setRect({0, 0, 300, 301});
  measure.widths = {{"wide", 341}};
  Load("[00:01.00]wide\r\n");
  EXPECT_EQ(Line(1).rect.left, -20);
  EXPECT_EQ(Line(1).rect.top, 150);
  EXPECT_EQ(state.CurrentLineIndex, 1);  // no line 3 to go to
  EXPECT_FALSE(Line(1).tint.has_value());
  EXPECT_FALSE(board.IsGliding());
}

TEST_F(SubtitleLoaderTest, ListsStayParallelAndInFileOrder) {
  Load("[ti:A][ar:B]\r\n[00:09.00]late\r\n\r\n[00:05.00]\r\n[00:02.00]early\r\n");
  ASSERT_EQ(state.SubtitleTimes.size(), 3);
  EXPECT_EQ(state.SubtitleObjects.size(), 3);
  EXPECT_EQ(state.SubtitleBoardIds.size(), 3);
  const std::vector<std::int32_t> times(state.SubtitleTimes.begin(), state.SubtitleTimes.end());
  EXPECT_EQ(times, (std::vector<std::int32_t>{0, 9000, 2000}));
  EXPECT_EQ(Line(1).caption, "AB");
  EXPECT_EQ(Line(3).caption, "early");
}

// A line timed more than once is a line for each time, and the lesson is then read in the order
// of its times; lines of one time (a sentence and its translation) stay together in file order.
TEST_F(SubtitleLoaderTest, ALineTimedMoreThanOnceIsOnTheBoardAtEachTime) {
  Load("[ti:Song]\r\n[00:10.00][01:20.00]Chorus\r\n[00:30.00]Verse\r\n[00:30.00]\xB8\xE8\r\n");
  const std::vector<std::int32_t> times(state.SubtitleTimes.begin(), state.SubtitleTimes.end());
  EXPECT_EQ(times, (std::vector<std::int32_t>{0, 10000, 30000, 30000, 80000}));
  ASSERT_EQ(state.SubtitleBoardIds.size(), 5);
  EXPECT_EQ(Line(1).caption, "Song");
  EXPECT_TRUE(state.IsHeader(1));
  EXPECT_EQ(Line(2).caption, "Chorus");
  EXPECT_EQ(Line(3).caption, "Verse");
  EXPECT_EQ(Line(4).caption, "歌");
  EXPECT_EQ(Line(5).caption, "Chorus");
  EXPECT_FALSE(state.IsHeader(5));
}

// A word-timed line shows its words without their tags; their times, with the text's offset, are
// kept at byte offsets into the caption.
TEST_F(SubtitleLoaderTest, AWordTimedLineKeepsItsWordTimesAndShowsNoTags) {
  Load("[offset:200]\r\n[00:01.00]<00:01.00>\xC4\xE3\xBA\xC3 <00:01.60>Tom\r\n[00:03.00]Plain\r\n");
  ASSERT_EQ(state.SubtitleBoardIds.size(), 2);
  EXPECT_EQ(Line(1).caption, "你好 Tom");
  ASSERT_TRUE(state.SubtitleWords.contains(1));
  EXPECT_EQ(state.SubtitleWords.at(1), (std::vector<WordStart>{{0, 800}, {7, 1400}}));
  EXPECT_FALSE(state.SubtitleWords.contains(2));
  // The word being spoken: from the latest word begun to the next, without the blank between.
  EXPECT_EQ(state.SpokenWord(1, 700, "你好 Tom"), std::nullopt);
  EXPECT_EQ(state.SpokenWord(1, 1000, "你好 Tom"), (std::pair<std::size_t, std::size_t>{0, 6}));
  EXPECT_EQ(state.SpokenWord(1, 1400, "你好 Tom"), (std::pair<std::size_t, std::size_t>{7, 10}));
  EXPECT_EQ(state.SpokenWord(2, 3500, "Plain"), std::nullopt);
}

TEST_F(SubtitleLoaderTest, CaptionsBecomeUtf8) {
  Load("[00:01.00]\xC4\xE3\xBA\xC3\r\n");  // 你好 in GBK
  EXPECT_EQ(Line(1).caption, "你好");
}

TEST_F(SubtitleLoaderTest, EmptyOrMissingTextsLeaveTheBoardEmpty) {
  Load("[00:01.00]old\r\n");
  Load("\r\n[00:03.00]  \r\nno tag\r\n");
  EXPECT_EQ(state.SubtitleTimes.size(), 0);
  EXPECT_TRUE(board.Objects().empty());
  LoadSubtitles(state, state, board, ReadLessonText(files, "missing.lrc").bytes);
  EXPECT_TRUE(board.Objects().empty());
  EXPECT_EQ(state.CurrentLineIndex, 1);
}

TEST_F(SubtitleLoaderTest, HeadersOnlyAllStartAtZero) {
  Load("[ti:Unit 3]\r\n[ar:Ann]\r\n[al:Book]\r\n[by:Vellumo]\r\n");
  const std::vector<std::int32_t> times(state.SubtitleTimes.begin(), state.SubtitleTimes.end());
  EXPECT_EQ(times, (std::vector<std::int32_t>{0, 0, 0, 0}));
}

TEST_F(SubtitleLoaderTest, ASecondLoadRemovesEveryObjectOfTheFirst) {
  Load("[00:01.00]a\r\n[00:02.00]b\r\n[00:03.00]c\r\n[00:04.00]d\r\n");
  const std::vector<std::int32_t> firstIds(state.SubtitleBoardIds.begin(),
                                           state.SubtitleBoardIds.end());
  Load("[00:01.00]x\r\n[00:02.00]y\r\n");
  EXPECT_EQ(board.Objects().size(), 2u);
  for (std::int32_t id : firstIds) EXPECT_FALSE(board.Objects().contains(id)) << id;
  EXPECT_FALSE(board.IsGliding());
}

}  // namespace
}  // namespace vellumo
