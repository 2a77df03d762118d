// What a learner heard of the open lesson, as their teacher reads it: each sentence (a line and
// its translation) counted once most of it played, and the time spent at the learner's speed.
#include <gtest/gtest.h>

#include "app/practice_summary.h"
#include "tests/support/fake_practice_ports.h"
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

// The program over fakes, its learner data folder `data` kept by the test across starts.
struct ListeningApp {
  FakeFileSystem files;
  FakeProcessEnd process;
  FakePlayWindow play;
  FakeReadingWindow reading;
  FakeTimer practiceTimer{0};
  Program program;

  explicit ListeningApp(FakeLearnerData* data = nullptr)
      : program(play.form, reading.form, [&] {
          ProgramServices services{files, process, practiceTimer, "COVER"};
          services.practice.data = data;
          return services;
        }()) {
    program.OnPlayWindowCreated();
    program.OnReadingWindowResized();
    play.folderBox.setFolder(kFolder);
    files.AddFile(std::string(kFolder) + "\\L.mp3", "mp3");
    files.AddFile(std::string(kFolder) + "\\L.lrc", kLesson);
    files.AddFile(std::string(kFolder) + "\\M.mp3", "mp3");
    play.lessonList.items = {"L.mp3", "M.mp3"};
    play.player.SetMediaOpen(true);
    Open("L.mp3");
  }
  void Open(const char* recording) {
    program.ListAndOpen(recording);
    program.OnOpenStateChange(OpenState::kOpen);
  }
  // The clock's ticks while the recording plays from `fromSeconds` to `toSeconds`.
  void Plays(double fromSeconds, double toSeconds) {
    for (double at = fromSeconds; at <= toSeconds + 1e-9; at += 0.1) {
      play.player.position = at;
      program.OnPlayClockTick();
    }
  }
  std::optional<PracticeSummary> Summary() const {
    return ListeningSummary(program.Listening(), program.state());
  }
};

TEST(ListeningSummary, NothingHeardIsNothingToHandIn) {
  ListeningApp lesson;
  EXPECT_EQ(lesson.Summary(), std::nullopt);
}

TEST(ListeningSummary, ALessonPlayedToItsEndHasEverySentenceHeard) {
  ListeningApp lesson;
  lesson.Plays(0, 9.5);
  lesson.program.OnPlayStateChange(PlayerState::kStopped);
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
  lesson.program.OnLearnerAction(LearnerAction::kNextLine);  // a second on, to the last
  lesson.Plays(7.0, 7.5);  // its start, whose end is not known yet
  const std::optional<PracticeSummary> summary = lesson.Summary();
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->linesDone, 1);
  EXPECT_NEAR(summary->score, 100.0 / 3, 1e-9);
  EXPECT_NEAR(summary->seconds, 3.5, 0.05);
}

TEST(ListeningSummary, WhatWasHeardOfALessonIsThereWhenItIsOpenedAgain) {
  FakeLearnerData data;
  {
    ListeningApp lesson(&data);
    lesson.Open("M.mp3");
    lesson.Open("L.mp3");
    EXPECT_TRUE(data.files.empty()) << "a lesson only opened leaves nothing";
    lesson.Plays(1.0, 3.5);
    lesson.program.OnPlayStateChange(PlayerState::kPaused);
    EXPECT_EQ(data.files.size(), 1U) << "kept when paused";
    lesson.Plays(7.0, 9.5);
    lesson.program.OnPlayStateChange(PlayerState::kStopped);
    lesson.Open("M.mp3");
    EXPECT_EQ(lesson.Summary(), std::nullopt) << "another lesson starts afresh";
    lesson.Open("L.mp3");
    ASSERT_TRUE(lesson.Summary());
    EXPECT_EQ(lesson.Summary()->linesDone, 2);
    lesson.Plays(3.5, 6.9);
    lesson.program.RunExitCleanUp();
  }
  ListeningApp again(&data);  // the next start
  const std::optional<PracticeSummary> summary = again.Summary();
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->linesDone, 3);
  EXPECT_NEAR(summary->seconds, 2.5 + 2.5 + 3.4, 0.05);
}

TEST(ListeningSummary, ListeningLongIsKeptAsItGoesAndAFailedKeepIsTriedAgain) {
  FakeLearnerData data;
  data.refuses = true;
  ListeningApp lesson(&data);
  lesson.Plays(0, 9.5);
  lesson.Plays(0, 9.5);  // tried at ten seconds heard, and refused
  EXPECT_TRUE(data.files.empty());
  data.refuses = false;
  lesson.Plays(0, 0.5);
  EXPECT_TRUE(data.files.empty()) << "not tried again at every tick";
  lesson.Plays(0.5, 1.0);  // ten seconds more
  ASSERT_EQ(data.files.size(), 1U);
  EXPECT_EQ(ListeningLog::FromKept(data.files.begin()->second).SpentMs(), 20000);
}

}  // namespace
}  // namespace vellumo
