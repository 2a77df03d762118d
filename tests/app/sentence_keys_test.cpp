// The learner's keys and practice follow the sentence being spoken (the lines that start at one
// time, headers aside), whichever line the board shows: in a bilingual lesson, in one of two-line
// cues, in one whose first sentence starts in its first second, and in one come back to.
#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

constexpr const char* kFolder = "D:\\Book";

// A title and an album line, then three sentences with their translations at 2, 4.5 and 40 s and
// one more at 50 s.
const std::string kBilingual =
    "[ti:Unit 1]\r\n[al:Book 1]\r\n"
    "[00:02.00]Hello.\r\n[00:02.00]\xC4\xE3\xBA\xC3\r\n"
    "[00:04.50]How are you?\r\n[00:04.50]\xC4\xE3\xBA\xC3\xC2\xF0\r\n"
    "[00:40.00]Fine.\r\n[00:40.00]\xBA\xC3\r\n"
    "[00:50.00]Bye.\r\n";

// Each cue two lines, an English one and its translation.
const std::string kTwoLineCues =
    "1\r\n00:00:01,000 --> 00:00:04,000\r\nGood morning.\r\n\xD4\xE7\r\n\r\n"
    "2\r\n00:00:06,000 --> 00:00:09,000\r\nSit down.\r\n\xD7\xF8\r\n\r\n"
    "3\r\n00:00:11,000 --> 00:00:13,000\r\nThank you.\r\n\xD0\xBB\r\n";

const std::string kEarlyFirst =
    "[ti:T]\r\n[00:00.40]One.\r\n[00:01.20]Two.\r\n[00:03.00]Three.\r\n";

struct Key {
  double at;  // where the player is before the key, in seconds; < 0: pressed at once after the last
  LearnerAction action;
  std::string seek;  // what the player is asked
};

struct KeysCase {
  const char* name;
  const char* textName;
  const std::string* text;
  double openAt;  // where the lesson is opened, as when come back to
  std::vector<Key> keys;
};

void PrintTo(const KeysCase& row, std::ostream* out) {
  *out << row.name;
}

struct LessonApp {
  ProgramFixture app;

  LessonApp(const char* textName, const std::string& text, double openAt) {
    app.Start();
    app.play.folderBox.setFolder(kFolder);
    app.files.AddFile(std::string(kFolder) + "\\L.mp3", "mp3");
    app.files.AddFile(std::string(kFolder) + "\\" + textName, text);
    app.play.lessonList.items = {"L.mp3"};
    app.play.player.SetMediaOpen(true);
    app.program.ListAndOpen("L.mp3", openAt);
    app.program.OnOpenStateChange(OpenState::kOpen);
  }
  void At(double seconds) {
    app.play.player.position = seconds;
    app.program.OnPlayClockTick();
  }
  void Press(LearnerAction action) { app.program.OnLearnerAction(action); }
  SharedState& state() { return app.program.state(); }
  std::vector<std::string>& calls() { return app.play.player.calls; }
};

class SentenceKeysTest : public testing::TestWithParam<KeysCase> {};

TEST_P(SentenceKeysTest, CountSentencesFromThePlayPosition) {
  const KeysCase& row = GetParam();
  LessonApp lesson(row.textName, *row.text, row.openAt);
  for (std::size_t i = 0; i < row.keys.size(); ++i) {
    const Key& key = row.keys[i];
    if (key.at >= 0) lesson.At(key.at);
    lesson.calls().clear();
    lesson.Press(key.action);
    ASSERT_FALSE(lesson.calls().empty()) << "key " << i + 1;
    EXPECT_EQ(lesson.calls().front(), key.seek) << "key " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, SentenceKeysTest,
    testing::Values(KeysCase{"BilingualFromTheTitle",
                             "L.lrc",
                             &kBilingual,
                             0,
                             {{0, LearnerAction::kNextLine, "seek 2"},
                              {-1, LearnerAction::kNextLine, "seek 4.5"},
                              {5.0, LearnerAction::kNextLine, "seek 40"},
                              {41.0, LearnerAction::kPreviousLine, "seek 4.5"},
                              {0.3, LearnerAction::kReplayLine, "seek 2"}}},
                    KeysCase{"TwoLineCues",
                             "L.srt",
                             &kTwoLineCues,
                             0,
                             {{0, LearnerAction::kNextLine, "seek 1"},
                              {1.0, LearnerAction::kNextLine, "seek 6"},
                              {6.0, LearnerAction::kNextLine, "seek 11"},
                              {11.0, LearnerAction::kNextLine, "seek 11"},
                              {4.5, LearnerAction::kNextLine, "seek 6"},
                              {-1, LearnerAction::kPreviousLine, "seek 1"}}},
                    KeysCase{"FirstSentenceInTheFirstSecond",
                             "L.lrc",
                             &kEarlyFirst,
                             0,
                             {{0, LearnerAction::kNextLine, "seek 0.4"},
                              {0.5, LearnerAction::kNextLine, "seek 1.2"},
                              {1.3, LearnerAction::kPreviousLine, "seek 0.4"}}},
                    KeysCase{"ComeBackToAt43",
                             "L.lrc",
                             &kBilingual,
                             43,
                             {{-1, LearnerAction::kNextLine, "seek 50"},
                              {43.0, LearnerAction::kPreviousLine, "seek 4.5"}}}),
    CaseName());

// Come back to, the board shows the sentence of the moment, not the title.
TEST(SentenceKeys, ALessonComeBackToShowsTheSentenceOfTheMoment) {
  LessonApp lesson("L.lrc", kBilingual, 43);
  EXPECT_EQ(lesson.state().CurrentLineIndex, 7);  // "Fine." at 40 s
}

// A–B over a bilingual pair loops, the bar taking in the last translation.
TEST(SentenceKeys, ARangeOverBilingualPairsLoops) {
  LessonApp lesson("L.lrc", kBilingual, 0);
  lesson.At(2.5);
  lesson.Press(LearnerAction::kMarkRange);
  lesson.At(5.0);
  lesson.Press(LearnerAction::kMarkRange);
  const OneBasedList<std::int32_t>& ids = lesson.state().SubtitleBoardIds;
  EXPECT_EQ(lesson.app.reading.board.RangeBar().firstId, ids[3]);
  EXPECT_EQ(lesson.app.reading.board.RangeBar().lastId, ids[6]);
  lesson.calls().clear();
  lesson.app.play.player.position = 40.0;  // the end of the pair at 4.5 s
  lesson.app.program.OnPracticeTimer();
  EXPECT_EQ(lesson.calls(), std::vector<std::string>{"seek 2"});
}

// Sentence mode holds at the end of the sentence, translation and all, and the next key goes on
// to the next sentence.
TEST(SentenceKeys, SentenceModePlaysAPairAndHolds) {
  LessonApp lesson("L.lrc", kBilingual, 0);
  lesson.Press(LearnerAction::kSentenceMode);
  lesson.Press(LearnerAction::kNextLine);
  EXPECT_EQ(lesson.app.practiceTimer.interval(), 2500);  // 2 s to 4.5 s
  lesson.app.play.player.position = 4.5;
  lesson.app.program.OnPracticeTimer();
  EXPECT_TRUE(lesson.app.program.Practice().IsHolding());
  lesson.calls().clear();
  lesson.Press(LearnerAction::kNextLine);
  EXPECT_EQ(lesson.calls(), (std::vector<std::string>{"seek 4.5", "play"}));
}

}  // namespace
}  // namespace vellumo
