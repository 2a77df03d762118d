// Shadowing through the program, over fakes: the microphone is asked first, a line heard to its
// end is followed by the learner's take for its length, which is scored, kept, drawn and played
// back; the takes can be heard again and removed.
#include "app/shadowing_desk.h"

#include <gtest/gtest.h>

#include "app/practice_summary.h"
#include "app/program.h"
#include "tests/support/fake_practice_ports.h"
#include "tests/support/fake_timing_ports.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

// Three English lines (1 s, 3.5 s, 7 s), two with a translation at the same time.
const std::string kLesson =
    "[ti:Unit 3]\r\n"
    "[00:01.00]Good morning.\r\n"
    "[00:01.00]\xD4\xE7\xC9\xCF\xBA\xC3\xA1\xA3\r\n"
    "[00:03.50]How are you today?\r\n"
    "[00:03.50]\xC4\xE3\xBD\xF1\xCC\xEC\xBA\xC3\xC2\xF0\xA3\xBF\r\n"
    "[00:07.00]Fine, thank you.\r\n";

constexpr const char* kFolder = "D:\\Book1";
const std::string kRecording = std::string(kFolder) + "\\Unit3.mp3";

// Speech as the pause finder and the score hear it: syllables of a tone in 1–2.6 s and 3.5–5.5 s.
std::vector<float> Recording() {
  return SpokenSamples(9000, {{1000, 1300},
                              {1400, 1800},
                              {1900, 2600},
                              {3500, 3900},
                              {4000, 4700},
                              {4800, 5500},
                              {7000, 8000}});
}

struct ShadowingApp {
  FakeFileSystem files;
  FakeProcessEnd process;
  FakePlayWindow play;
  FakeReadingWindow reading;
  FakeTimer practiceTimer{0};
  FakeShadowingView view;
  FakeLearnerData data;
  FakeMicrophone microphone;
  FakeTakePlayer player;
  FakeSoundDecoder lineDecoder;
  ImmediateWork work;
  Program program;

  explicit ShadowingApp(bool withMicrophone = true)
      : program(play.form, reading.form, [&] {
          ProgramServices services{files, process, practiceTimer, "COVER"};
          services.practice.shadowing = {.microphone = withMicrophone ? &microphone : nullptr,
                                         .player = &player,
                                         .lineDecoder = &lineDecoder,
                                         .data = &data,
                                         .work = &work};
          return services;
        }()) {
    reading.form.shadowing = &view;
    program.OnPlayWindowCreated();
    program.OnReadingWindowResized();
    play.folderBox.setFolder(kFolder);
    files.AddFile(kRecording, "mp3");
    files.AddFile(std::string(kFolder) + "\\Unit3.lrc", kLesson);
    lineDecoder.sounds[kRecording] = Recording();
    play.lessonList.items = {"Unit3.mp3"};
    play.lessonList.selectItem("Unit3.mp3");
    program.OnLessonSelected();
  }
  void Do(LearnerAction action) { program.OnLearnerAction(action); }
  // The clock reads `seconds`.
  void At(double seconds) {
    play.player.position = seconds;
    program.OnPlayClockTick();
  }
  // The learner says the recording's [fromMs, toMs) into the microphone.
  void Say(std::int32_t fromMs, std::int32_t toMs) {
    const std::vector<float> recording = Recording();
    microphone.Hear(std::span<const float>(recording).subspan(
        static_cast<std::size_t>(fromMs) * 16, static_cast<std::size_t>(toMs - fromMs) * 16));
  }
  // Starts shadowing, the microphone hearing at once.
  void TurnOn() {
    Do(LearnerAction::kShadowing);
    microphone.Hear(std::vector<float>(800, 0.0F));
  }
};

TEST(ShadowingDesk, WithoutAMicrophoneItSaysSoAndStaysOff) {
  ShadowingApp app(false);
  app.Do(LearnerAction::kShadowing);
  EXPECT_FALSE(app.program.Modes().shadowing.On());
  EXPECT_EQ(app.reading.window.caption(), kNoMicrophoneCaption);
  EXPECT_FALSE(app.program.Practice().SentenceOn());

  ShadowingApp refused;
  const Rect board = refused.reading.board.rect();
  refused.Do(LearnerAction::kShadowing);
  refused.microphone.Fail("permission denied");
  EXPECT_FALSE(refused.program.Modes().shadowing.On());
  EXPECT_EQ(refused.reading.window.caption(),
            std::string(kNoMicrophoneCaption) + "：permission denied");
  EXPECT_FALSE(refused.view.isVisible());
  EXPECT_EQ(refused.reading.board.rect(), board);
  EXPECT_FALSE(refused.program.Practice().SentenceOn());
  EXPECT_TRUE(refused.play.player.calls.empty() || refused.play.player.position == 0.0);
}

// Shadowing starts at the sentence being spoken and goes from sentence to sentence: an English
// line's translation is never a line of its own, and the status counts sentences.
TEST(ShadowingDesk, FollowsTheSentenceBeingSpoken) {
  ShadowingApp app;
  app.At(4.2);
  app.TurnOn();
  EXPECT_EQ(app.program.Modes().shadowing.Line(), 4);  // "How are you today?"
  EXPECT_DOUBLE_EQ(app.play.player.position, 3.5);
  app.At(7.0);
  ASSERT_EQ(app.program.Modes().shadowing.CurrentStage(), ShadowingDesk::Stage::kRecording);
  EXPECT_NE(app.view.picture.text.find("第 2 句"), std::string::npos) << app.view.picture.text;
  app.Do(LearnerAction::kNextLine);  // from the take, the next sentence
  EXPECT_EQ(app.program.Modes().shadowing.Line(), 6);
  EXPECT_DOUBLE_EQ(app.play.player.position, 7.0);
  app.Do(LearnerAction::kPreviousLine);
  app.Do(LearnerAction::kPreviousLine);
  EXPECT_EQ(app.program.Modes().shadowing.Line(), 2);
}

TEST(ShadowingDesk, ALineHeardToItsEndIsFollowedByATakeThatIsScoredKeptDrawnAndPlayed) {
  ShadowingApp app;
  app.TurnOn();
  ASSERT_TRUE(app.program.Modes().shadowing.On());
  EXPECT_TRUE(app.view.isVisible());
  EXPECT_EQ(app.program.Modes().shadowing.Line(), 2);  // "Good morning." after the title
  EXPECT_DOUBLE_EQ(app.play.player.position, 1.0);
  EXPECT_FALSE(app.microphone.Listening());  // asked, and let go until the learner's turn

  app.At(3.5);  // the line has been heard: the learner's turn
  ASSERT_EQ(app.program.Modes().shadowing.CurrentStage(), ShadowingDesk::Stage::kRecording);
  EXPECT_TRUE(app.microphone.Listening());
  EXPECT_EQ(app.view.picture.text.rfind("● 录音中", 0), 0U);
  app.Say(1000, 2000);
  EXPECT_GT(app.view.picture.level, 50);  // the meter shows the learner is heard
  app.Say(2000, 3500);
  app.microphone.Hear(std::vector<float>(16 * 1000, 0.0F));  // 2.5 s of line, 1 s of margin
  EXPECT_FALSE(app.microphone.Listening());
  EXPECT_EQ(app.program.Modes().shadowing.CurrentStage(), ShadowingDesk::Stage::kScoring);
  app.lineDecoder.Finish();  // the speaker's line decoded

  ASSERT_EQ(app.program.Modes().shadowing.CurrentStage(), ShadowingDesk::Stage::kReviewing);
  const std::optional<TakeScore> score = app.program.Modes().shadowing.LastScore();
  ASSERT_TRUE(score.has_value());
  EXPECT_GE(score->score, 90);  // the speaker's own sound
  EXPECT_EQ(app.view.picture.text.rfind("得分 " + std::to_string(score->score), 0), 0U);
  EXPECT_EQ(app.view.picture.speaker.high.size(), static_cast<std::size_t>(app.view.rect().width));
  EXPECT_EQ(app.view.picture.take.high.size(), app.view.picture.speaker.high.size());
  ASSERT_EQ(app.player.played.size(), 1U);
  EXPECT_EQ(app.player.played[0].size(), 3500U * 16);
  // Kept small in the learner's data folder, with the list of takes.
  std::size_t sounds = 0;
  for (const auto& [name, bytes] : app.data.files) {
    EXPECT_EQ(name.rfind("takes/", 0), 0U) << name;
    if (name.ends_with(".wav")) {
      ++sounds;
      EXPECT_LT(bytes.size(), 3500U * 16);  // a quarter of 16-bit samples
    }
  }
  EXPECT_EQ(sounds, 1U);
  EXPECT_EQ(app.data.files.size(), 2U);

  // As the class's teacher reads it: the take beside the line it follows, and the time spent.
  app.At(3.6);
  const std::optional<PracticeSummary> summary =
      ShadowingSummary(app.program.Modes().shadowing, app.program.state(), app.program.state());
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->score, score->score);
  EXPECT_TRUE(app.data.files.contains(summary->takeName)) << summary->takeName;
  EXPECT_EQ(summary->lineFromMs, 1000);
  EXPECT_EQ(summary->lineToMs, 3500);
  EXPECT_NEAR(summary->seconds, 0.2, 1e-9) << "two clock ticks while shadowing";

  app.Do(LearnerAction::kPlayTake);  // the best take again, read back from the data folder
  ASSERT_EQ(app.player.played.size(), 2U);
  EXPECT_EQ(app.player.played[1].size(), app.player.played[0].size());

  app.Do(LearnerAction::kRemoveTakes);
  EXPECT_EQ(app.data.files.size(), 1U);  // the list, now empty of takes
  EXPECT_TRUE(app.program.Modes().shadowing.Takes()->Of(2).empty());

  app.Do(LearnerAction::kShadowing);
  EXPECT_FALSE(app.program.Modes().shadowing.On());
  EXPECT_FALSE(app.view.isVisible());
  EXPECT_FALSE(app.program.Practice().SentenceOn());
}

TEST(ShadowingDesk, ALineStartedDuringATakeGivesItUpAndSilenceScoresNothing) {
  ShadowingApp app;
  app.TurnOn();
  app.At(3.5);
  app.Say(1000, 1500);
  // On to "How are you today?", clicked on the board.
  app.program.OnObjectEvent(app.program.state().SubtitleBoardIds[4], 0);
  app.program.OnClickEvent(0);
  EXPECT_EQ(app.program.Modes().shadowing.CurrentStage(), ShadowingDesk::Stage::kListening);
  EXPECT_FALSE(app.microphone.Listening());
  EXPECT_EQ(app.program.Modes().shadowing.Line(), 4);

  app.At(7.0);
  ASSERT_EQ(app.program.Modes().shadowing.CurrentStage(), ShadowingDesk::Stage::kRecording);
  app.microphone.Hear(std::vector<float>(16 * 4500, 0.0F));
  app.lineDecoder.Finish();
  ASSERT_TRUE(app.program.Modes().shadowing.LastScore().has_value());
  EXPECT_EQ(app.program.Modes().shadowing.LastScore()->score, 0);
  EXPECT_NE(app.view.picture.text.find("没有听到声音"), std::string::npos);
}

TEST(ShadowingDesk, TakesOfALessonAreThereWhenItIsShadowedAgain) {
  ShadowingApp app;
  app.TurnOn();
  app.At(3.5);
  app.Say(1000, 3500);
  app.microphone.Hear(std::vector<float>(16 * 1000, 0.0F));
  app.lineDecoder.Finish();
  app.Do(LearnerAction::kShadowing);
  app.At(2.0);  // back in the sentence of the take: shadowing starts at it
  app.TurnOn();
  ASSERT_NE(app.program.Modes().shadowing.Takes(), nullptr);
  ASSERT_EQ(app.program.Modes().shadowing.Takes()->Of(2).size(), 1U);
  EXPECT_NE(app.view.picture.text.find("最佳"), std::string::npos);
}

}  // namespace
}  // namespace vellumo
