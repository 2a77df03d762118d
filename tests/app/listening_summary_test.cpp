// What a learner heard of the open lesson, as their teacher reads it: each sentence (a line and
// its translation) counted once most of it played, and the time spent at the learner's speed.
#include <gtest/gtest.h>

#include "app/practice_summary.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

constexpr const char* kFolder = "D:\\Book";

// A title, then sentences at 1, 3.5 and 7 s, the first two with a translation.
const std::string kLesson =
    "[ti:Unit 3]\r\n"
    "[00:01.00]Good morning.\r\n[00:01.00]\xD4\xE7\xC9\xCF\xBA\xC3\r\n"
    "[00:03.50]How are you today?\r\n[00:03.50]\xC4\xE3\xBA\xC3\xC2\xF0\r\n"
    "[00:07.00]Fine, thank you.\r\n";

struct ListeningApp {
  ProgramFixture app;

  ListeningApp() {
    app.Start();
    app.play.folderBox.setFolder(kFolder);
    app.files.AddFile(std::string(kFolder) + "\\L.mp3", "mp3");
    app.files.AddFile(std::string(kFolder) + "\\L.lrc", kLesson);
    app.play.lessonList.items = {"L.mp3"};
    app.play.player.SetMediaOpen(true);
    app.program.ListAndOpen("L.mp3");
    app.program.OnOpenStateChange(OpenState::kOpen);
  }
  // The clock's ticks while the recording plays from `fromSeconds` to `toSeconds`.
  void Plays(double fromSeconds, double toSeconds) {
    for (double at = fromSeconds; at <= toSeconds + 1e-9; at += 0.1) {
      app.play.player.position = at;
      app.program.OnPlayClockTick();
    }
  }
  std::optional<PracticeSummary> Summary() const {
    return ListeningSummary(app.program.Listening(), app.program.state());
  }
};

TEST(ListeningSummary, NothingHeardIsNothingToHandIn) {
  ListeningApp lesson;
  EXPECT_EQ(lesson.Summary(), std::nullopt);
}

TEST(ListeningSummary, ALessonPlayedToItsEndHasEverySentenceHeard) {
  ListeningApp lesson;
  lesson.Plays(0, 9.5);
  lesson.app.program.OnPlayStateChange(PlayerState::kStopped);
  const std::optional<PracticeSummary> summary = lesson.Summary();
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->lines, 3);
  EXPECT_EQ(summary->linesDone, 3);
  EXPECT_DOUBLE_EQ(summary->score, 100.0);
  EXPECT_NEAR(summary->seconds, 9.5, 0.05);
}

TEST(ListeningSummary, ASentenceSkippedOrHeardInPartIsNotHeard) {
  ListeningApp lesson;
  lesson.Plays(1.0, 3.5);  // the first sentence
  lesson.Plays(5.5, 6.0);  // the player's seek bar, then a part of the second
  lesson.app.program.OnLearnerAction(LearnerAction::kNextLine);  // a second on, to the last
  lesson.Plays(7.0, 7.5);  // its start, whose end is not known yet
  const std::optional<PracticeSummary> summary = lesson.Summary();
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->linesDone, 1);
  EXPECT_NEAR(summary->score, 100.0 / 3, 1e-9);
  EXPECT_NEAR(summary->seconds, 3.5, 0.05);
}

TEST(ListeningSummary, AnotherLessonStartsAfresh) {
  ListeningApp lesson;
  lesson.Plays(0, 9.5);
  lesson.app.program.ListAndOpen("L.mp3");
  EXPECT_EQ(lesson.Summary(), std::nullopt);
}

}  // namespace
}  // namespace vellumo
