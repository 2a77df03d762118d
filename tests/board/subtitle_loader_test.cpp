#include "board/subtitle_loader.h"

#include <gtest/gtest.h>

#include "lesson/shared_state.h"
#include "lessontext/lesson_text_file.h"
#include "tests/support/case_name.h"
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
  void Load(const std::string& text, LessonTextForm form = LessonTextForm::kTimeTags) {
    files.AddFile("L.lrc", text);
    LoadSubtitles(state, state, board, ReadLessonText(files, "L.lrc").bytes, form);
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
  // (300 - 341) / 2 is -20.5, and cutting toward zero gives -20 where rounding down would give
  // -21. A caption wider than the board thus starts left of its edge.
  EXPECT_EQ(Line(1).rect.left, -20);
  EXPECT_EQ(Line(1).rect.top, 150);
  EXPECT_EQ(state.CurrentLineIndex, 1);  // no line 3 to go to
  EXPECT_FALSE(Line(1).tint.has_value());
  EXPECT_FALSE(board.IsGliding());
}

TEST_F(SubtitleLoaderTest, ListsStayParallelAndInFileOrder) {
  // The tags of one header row join into a single caption at time 0, and the row with a time but
  // no words makes no line. As no line is timed twice, the late line stays before the early one.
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
  // The offset of 200 is subtracted, so 1000 and 1600 become 800 and 1400. Tom starts at byte 7:
  // two characters of three UTF-8 bytes each, then the blank.
  EXPECT_EQ(state.SubtitleWords.at(1), (std::vector<WordStart>{{0, 800}, {7, 1400}}));
  EXPECT_FALSE(state.SubtitleWords.contains(2));
  // The word being spoken: from the latest word begun to the next, without the blank between.
  EXPECT_EQ(state.SpokenWord(1, 700, "你好 Tom"), std::nullopt);
  EXPECT_EQ(state.SpokenWord(1, 1000, "你好 Tom"), (std::pair<std::size_t, std::size_t>{0, 6}));
  // The end is exclusive, and a word counts as spoken from its own start time on: at exactly 1400
  // the range is already Tom, bytes 7 to 9.
  EXPECT_EQ(state.SpokenWord(1, 1400, "你好 Tom"), (std::pair<std::size_t, std::size_t>{7, 10}));
  EXPECT_EQ(state.SpokenWord(2, 3500, "Plain"), std::nullopt);
}

TEST_F(SubtitleLoaderTest, CaptionsBecomeUtf8) {
  Load("[00:01.00]\xC4\xE3\xBA\xC3\r\n");  // 你好 in GBK
  EXPECT_EQ(Line(1).caption, "你好");
}

TEST_F(SubtitleLoaderTest, EmptyOrMissingTextsLeaveTheBoardEmpty) {
  Load("[00:01.00]old\r\n");
  // A blank caption and a row without a tag make no line, so this load has to clear the old line
  // and put nothing in its place.
  Load("\r\n[00:03.00]  \r\nno tag\r\n");
  EXPECT_EQ(state.SubtitleTimes.size(), 0);
  EXPECT_TRUE(board.Objects().empty());
  LoadSubtitles(state, state, board, ReadLessonText(files, "missing.lrc").bytes);
  EXPECT_TRUE(board.Objects().empty());
  // The index is 1 even with no lines, so it does not by itself show that a line exists.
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

// The learner's sentences are the lines that start at one time, headers aside, in time order:
// what the line keys and the practice count in, whichever line the board shows.
struct SentenceCase {
  const char* name;
  LessonTextForm form;
  std::string text;
  std::vector<std::int32_t> firstLines;                         // of each sentence
  // Sentences count from 1; 0 stands for a time before the first sentence, such as 1999 when it
  // starts at 2000.
  std::vector<std::pair<std::int32_t, std::int32_t>> atMs;      // position → sentence
  std::vector<std::pair<std::int32_t, std::int32_t>> ofLine;    // line → sentence
  std::vector<std::pair<std::int32_t, std::int32_t>> lastLine;  // sentence → its last line
};

// GoogleTest finds this overload by argument type and prints the name in its messages instead of
// the struct's bytes.
void PrintTo(const SentenceCase& row, std::ostream* out) {
  *out << row.name;
}

// WithParamInterface adds only the parameter: the fixture already derives from testing::Test, and
// TestWithParam would bring in that base a second time.
class SentenceTest : public SubtitleLoaderTest, public testing::WithParamInterface<SentenceCase> {};

TEST_P(SentenceTest, GroupsTheLinesOfOneTime) {
  const SentenceCase& row = GetParam();
  Load(row.text, row.form);
  EXPECT_EQ(state.SentenceLines, row.firstLines);
  for (const auto& [ms, sentence] : row.atMs) EXPECT_EQ(state.SentenceAt(ms), sentence) << ms;
  for (const auto& [line, sentence] : row.ofLine) {
    EXPECT_EQ(state.SentenceOf(line), sentence) << "line " << line;
  }
  for (const auto& [sentence, last] : row.lastLine) {
    EXPECT_EQ(state.SentenceLastLine(sentence), last) << "sentence " << sentence;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, SentenceTest,
    testing::Values(
        SentenceCase{
            "Bilingual",
            LessonTextForm::kTimeTags,
            "[ti:Unit 1]\r\n[al:Book]\r\n[00:02.00]Hello.\r\n[00:02.00]\xC4\xE3\xBA\xC3\r\n"
            "[00:04.50]Hi!\r\n[00:04.50]\xC4\xE3\xBA\xC3\r\n[00:07.00]Bye.\r\n",
            {3, 5, 7},
            {{0, 0}, {1999, 0}, {2000, 1}, {4499, 1}, {4500, 2}, {60000, 3}},
            {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {6, 2}, {7, 3}},
            {{1, 4}, {2, 6}, {3, 7}, {0, 0}, {4, 0}}},
        SentenceCase{"TwoLineCues",
                     LessonTextForm::kCues,
                     "1\r\n00:00:01,000 --> 00:00:03,000\r\nGood morning.\r\n\xD4\xE7\r\n\r\n"
                     "2\r\n00:00:06,000 --> 00:00:08,000\r\nSit down.\r\n\xD7\xF8\r\n",
                     {1, 3},
                     {{500, 0}, {1000, 1}, {4000, 1}, {6000, 2}},
                     {{2, 1}, {4, 2}},
                     {{1, 2}, {2, 4}}},
        SentenceCase{"FirstSentenceInTheFirstSecond",
                     LessonTextForm::kTimeTags,
                     "[ti:T]\r\n[00:00.40]One.\r\n[00:01.20]Two.\r\n",
                     {2, 3},
                     {{0, 0}, {400, 1}, {1199, 1}, {1200, 2}},
                     {{1, 0}, {2, 1}, {3, 2}},
                     {{1, 2}}},
        SentenceCase{"TimedMoreThanOnce",
                     LessonTextForm::kTimeTags,
                     "[ti:Song]\r\n[00:10.00][01:20.00]Chorus\r\n[00:30.00]Verse\r\n"
                     "[00:30.00]\xB8\xE8\r\n",
                     {2, 3, 5},
                     {{10000, 1}, {30000, 2}, {90000, 3}},
                     {{4, 2}, {5, 3}},
                     {{2, 4}}},
        SentenceCase{"OutOfTimeOrder",
                     LessonTextForm::kTimeTags,
                     "[00:09.00]late\r\n[00:02.00]early\r\n[00:02.00]\xD4\xE7\r\n",
                     {2, 1},
                     {{2500, 1}, {9000, 2}},
                     {{1, 2}, {3, 1}},
                     {{1, 3}, {2, 1}}}),
    CaseName());

}  // namespace
}  // namespace vellumo
