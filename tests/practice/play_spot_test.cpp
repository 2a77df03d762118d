// Where the line keys count from: the sentence being spoken at the play position, or the one the
// last key started until the clock has caught up.
#include "practice/play_spot.h"

#include <gtest/gtest.h>

#include "tests/support/fake_controls.h"

namespace vellumo {
namespace {

// A title, then three sentences, the first two with their translations: lines 2 and 3 at 1 s,
// 4 and 5 at 3 s, 6 at 6 s.
LessonTimeline Bilingual() {
  LessonTimeline timeline;
  timeline.SubtitleHeaders = {false, true, false, false, false, false, false};
  for (const std::int32_t ms : {0, 1000, 1000, 3000, 3000, 6000}) timeline.SubtitleTimes.Append(ms);
  timeline.IndexSubtitleTimes();
  return timeline;
}

TEST(PlaySpot, KeysCountSentencesFromThePlayPosition) {
  const LessonTimeline lesson = Bilingual();
  struct Row {
    double positionMs;
    LearnerAction action;
    std::int32_t line;
  };
  for (const Row& row : {
           Row{3500, LearnerAction::kNextLine, 6},      // not onto the translation
           Row{3500, LearnerAction::kPreviousLine, 2},  // to the English line
           Row{3500, LearnerAction::kReplayLine, 4},
           Row{2970, LearnerAction::kNextLine, 6},  // put at 3 s, the player reads 2.97

           Row{6500, LearnerAction::kNextLine, 6},      // no sentence after the last
           Row{1200, LearnerAction::kPreviousLine, 2},  // none before the first
           Row{0, LearnerAction::kNextLine, 2},         // the title: to the first sentence
           Row{0, LearnerAction::kPreviousLine, 2},
           Row{0, LearnerAction::kReplayLine, 2},
       }) {
    FakeTimer lineTimer{0};
    PlaySpot spot{lineTimer};
    EXPECT_EQ(spot.LineToStart(row.action, lesson, row.positionMs), row.line)
        << row.positionMs << " ms, action " << static_cast<int>(row.action);
  }
  FakeTimer lineTimer{0};
  PlaySpot spot{lineTimer};
  EXPECT_EQ(spot.LineToStart(LearnerAction::kNextLine, LessonTimeline{}, 0), 0) << "no lesson";
}

TEST(PlaySpot, KeysFasterThanTheClockCountFromTheLastKeysSentence) {
  const LessonTimeline lesson = Bilingual();
  FakeTimer lineTimer{0};
  PlaySpot spot{lineTimer};
  EXPECT_EQ(spot.LineToStart(LearnerAction::kNextLine, lesson, 0), 2);
  EXPECT_EQ(spot.LineToStart(LearnerAction::kNextLine, lesson, 0), 4) << "the player still at 0";
  spot.OnClockTick();
  EXPECT_EQ(spot.LineToStart(LearnerAction::kPreviousLine, lesson, 3000), 2) << "caught up";
}

TEST(PlaySpot, ALineThatBeginsLateInItsSecondCountsUntilTheLineTimerFires) {
  const LessonTimeline lesson = Bilingual();
  FakeTimer lineTimer{0};
  PlaySpot spot{lineTimer};
  EXPECT_EQ(spot.LineToStart(LearnerAction::kNextLine, lesson, 1500), 4);
  lineTimer.setInterval(700);  // the board steps to line 4 when it fires
  spot.OnClockTick();
  EXPECT_EQ(spot.LineToStart(LearnerAction::kReplayLine, lesson, 1500), 4);
  spot.OnLineTimer();
  lineTimer.setInterval(0);
  EXPECT_EQ(spot.LineToStart(LearnerAction::kReplayLine, lesson, 6100), 6);
  spot.ForgetLines();
  EXPECT_EQ(spot.SentenceNow(lesson, 1000), 1);
}

TEST(PlaySpot, TheRecordingsEndHoldsUntilPlayedOrMoved) {
  FakeTimer lineTimer{0};
  PlaySpot spot{lineTimer};
  EXPECT_FALSE(spot.RecordingEnded());
  spot.SetRecordingEnded(true);
  EXPECT_TRUE(spot.RecordingEnded());
  spot.SetRecordingEnded(false);
  EXPECT_FALSE(spot.RecordingEnded());
}

}  // namespace
}  // namespace vellumo
