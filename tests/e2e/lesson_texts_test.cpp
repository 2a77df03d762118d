// Lesson texts as learners have them, in the real windows: subtitle files as subtitle tools write
// them, beside a recording without an .lrc (their cues are the board's lines, and a line played
// alone stops where its cue ends, not where the next begins), and an LRC with an offset and a line
// timed twice.
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "qt/vellumo_app.h"
#include "tests/e2e/demo_files.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

struct SubtitleCase {
  const char* name;
  const char* file;
  const char* text;
};

void PrintTo(const SubtitleCase& row, std::ostream* out) {
  *out << row.name;
}

class SubtitleFileTest : public testing::TestWithParam<SubtitleCase> {};

TEST_P(SubtitleFileTest, GivesTheLinesAndASentenceStopsAtItsCuesEnd) {
  TempFolder book;
  book.Write("Unit.mp3", DemoBytes(".mp3"));
  book.Write(GetParam().file, GetParam().text);
  VellumoApp app(book.Text());
  app.Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&app.ReadingWindow().window));
  app.Core().ListAndOpen("Unit.mp3");
  SharedState& state = app.Core().state();
  ASSERT_EQ(state.SubtitleTimes.size(), 3);
  EXPECT_EQ(app.ReadingWindow().board->Model().Objects().at(state.SubtitleBoardIds[1]).caption,
            "Tom: One.");
  AudioPlayback& player = app.PlayWindow().player->Player();
  ASSERT_TRUE(WaitFor([&] { return player.Position() > 100; }, 8000));

  app.Core().OnLearnerAction(LearnerAction::kSentenceMode);
  app.Core().OnObjectEvent(state.SubtitleBoardIds[2], 0);  // "Two.", 1.5 s to 2.5 s
  app.Core().OnClickEvent(0);
  ASSERT_TRUE(WaitFor([&] { return player.PlayState() == AudioPlayback::State::kPaused; }, 8000));
  EXPECT_NEAR(static_cast<double>(player.Position()), 2500.0, 150.0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SubtitleFileTest,
    testing::Values(SubtitleCase{"SubRip", "Unit.srt",
                                 "1\r\n00:00:00,500 --> 00:00:01,000\r\n<v Tom>One.\r\n\r\n"
                                 "2\r\n00:00:01,500 --> 00:00:02,500\r\n<i>Two.</i>\r\n\r\n"
                                 "3\r\n00:00:06,000 --> 00:00:07,000\r\nThree.\r\n"},
                    SubtitleCase{"WebVtt", "Unit.vtt",
                                 "WEBVTT\n\n00:00.500 --> 00:01.000\n<v Tom>One.\n\n"
                                 "00:01.500 --> 00:02.500 align:start\n<b>Two.</b>\n\n"
                                 "00:06.000 --> 00:07.000\nThree.\n"}),
    CaseName());

// [offset:500] makes every time half a second sooner; the chorus is on the board at both its times,
// and the lines are read in the order of their times.
TEST(LessonText, AnOffsetAndALineTimedTwiceFollowTheRecording) {
  TempFolder book;
  book.Write("Unit.mp3", DemoBytes(".mp3"));
  book.Write("Unit.lrc",
             "[offset:500]\r\n[00:01.00]Start.\r\n[00:11.00][00:14.00]Chorus\r\n"
             "[00:12.50]Verse.\r\n[00:16.00]End.\r\n");
  VellumoApp app(book.Text());
  app.Start();
  app.Core().ListAndOpen("Unit.mp3");
  SharedState& state = app.Core().state();
  ASSERT_EQ(state.SubtitleTimes.size(), 5);
  std::vector<std::int32_t> times;
  for (std::int32_t line = 1; line <= 5; ++line) times.push_back(state.SubtitleTimes[line]);
  EXPECT_EQ(times, (std::vector<std::int32_t>{500, 10500, 12000, 13500, 15500}));
  AudioPlayback& player = app.PlayWindow().player->Player();
  ASSERT_TRUE(WaitFor([&] { return player.Position() > 100; }, 8000));
  const BoardModel& board = app.ReadingWindow().board->Model();
  const auto current = [&] {
    return board.Objects().at(state.SubtitleBoardIds[state.CurrentLineIndex]).caption;
  };
  for (const auto& [ms, line, caption] :
       {std::tuple{10700, 2, "Chorus"}, std::tuple{12200, 3, "Verse."},
        std::tuple{13700, 4, "Chorus"}, std::tuple{15700, 5, "End."}}) {
    player.SetPosition(ms);
    EXPECT_TRUE(WaitFor([&, line = line] { return state.CurrentLineIndex == line; }, 5000))
        << ms << " ms: line " << state.CurrentLineIndex;
    EXPECT_EQ(current(), caption) << ms;
  }
}

}  // namespace
}  // namespace vellumo::qt
