// What the learner had comes back: the settings written at the end are read at the next start, and
// a value that cannot be read is the default.
#include "practice/remembered.h"

#include <gtest/gtest.h>

#include "tests/support/fake_settings_store.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

// Round trip through the store: what WriteRemembered puts in, ReadRemembered must give back field
// for field, since the comparison is of whole Remembered values.
TEST(Remembered, WrittenValuesReadBackTheSame) {
  // The folder holds bytes above 0x7F, which must come back as the same bytes. The reading
  // window's left edge is negative, so the sign of a window coordinate has to survive as well.
  const Remembered values{"/books/\xC4\xE3\xBA\xC3",
                          "Unit 1.mp3",
                          83.25,
                          0.75,
                          22,
                          true,
                          LinePractice::kUntilStopped,
                          Languages::kChineseOnly,
                          true,
                          {{LessonKey("/books/Unit 1.mp3"), TextEncoding::kGbk},
                           {LessonKey("/books/Unit 2.mp3"), TextEncoding::kUtf8}},
                          {40, 60, 321, 460},
                          {-1200, 30, 900, 700}};
  FakeSettingsStore store;
  WriteRemembered(store, values);
  const RememberedRead read = ReadRemembered(store);
  EXPECT_EQ(read.values, values);
  EXPECT_FALSE(read.damaged);

  // A key that is absent is not damage: an empty store gives the defaults and leaves the damaged
  // flag down, unlike a key whose value cannot be read.
  EXPECT_EQ(ReadRemembered(FakeSettingsStore{}).values,
            Remembered{});  // nothing kept: the defaults
  EXPECT_FALSE(ReadRemembered(FakeSettingsStore{}).damaged);
}

// One bad value costs its own field and no other: the rest of the settings still come back as
// written, while the damaged flag goes up for the whole read.
TEST(Remembered, AValueThatCannotBeReadIsTheDefaultAndTheReadSaysSo) {
  struct Case {
    const char* key;
    const char* value;
  };
  // Being a number is not enough. 0.8 parses but is refused as a speed, 9 and 41 lie just outside
  // the text sizes 10 to 40, and a window of width 0 is refused like one with too few or too many
  // numbers.
  for (const Case& bad :
       {Case{"speed", "0.8"}, Case{"speed", "fast"}, Case{"textSize", "9"}, Case{"textSize", "41"},
        Case{"textSize", "14px"}, Case{"position", "-3"}, Case{"position", "nan"},
        Case{"sentenceMode", "yes"}, Case{"longLinesFitted", "2"}, Case{"repeat", "4"},
        Case{"languages", "french"}, Case{"lessonEncodings", "0123456789abcdef:big5"},
        Case{"lessonEncodings", "short:gbk"}, Case{"lessonEncodings", "0123456789abcdef:auto"},
        Case{"playWindow", "1 2 3"}, Case{"readingWindow", "0 0 0 10"},
        Case{"readingWindow", "0 0 800 600 7"}, Case{"playWindow", "9999999 0 300 300"}}) {
    FakeSettingsStore store;
    // Speed, text size, position, the modes, repeat and languages start away from their defaults,
    // so a fall back to the default shows in the comparison.
    WriteRemembered(
        store,
        Remembered{
            "/books", "U.mp3", 5.0, 1.5, 20, true, 3, Languages::kEnglishOnly, true, {}, {}, {}});
    // Replaced after the writing, so the store holds one bad value among good ones.
    store.values[bad.key] = bad.value;
    const RememberedRead read = ReadRemembered(store);
    EXPECT_TRUE(read.damaged) << bad.key << "=" << bad.value;
    Remembered expected{"/books", "U.mp3", 5.0, 1.5, 20, true, 3, Languages::kEnglishOnly,
                        true,     {},      {},  {}};
    // As a std::string the key is compared by its characters; == between two const char* would
    // compare addresses. Encodings and windows need no line here, because their expected value is
    // already the empty default.
    const std::string key = bad.key;
    if (key == "speed") expected.speed = kNormalSpeed;
    if (key == "textSize") expected.textSize = kDefaultTextSize;
    if (key == "position") expected.positionSeconds = 0.0;
    if (key == "sentenceMode") expected.sentenceMode = false;
    if (key == "longLinesFitted") expected.longLinesFitted = false;
    if (key == "repeat") expected.repeatTimes = 0;
    if (key == "languages") expected.languages = Languages::kBoth;
    EXPECT_EQ(read.values, expected) << bad.key << "=" << bad.value;
  }
}

// The way round through the programs: keys change the first one, a second takes over its state and
// writes it on ending, and later ones start from what the store then holds.
TEST(Remembered, TheProgramKeepsItsSettingsAtTheEndAndTakesThemBack) {
  FakeSettingsStore store;
  LearnerSettings settings(store);
  {
    ProgramFixture app;
    app.Start();
    app.play.folderBox.setFolder("/books");
    for (LearnerAction action :
         {LearnerAction::kSentenceMode, LearnerAction::kRepeatLine, LearnerAction::kRepeatLine,
          LearnerAction::kFaster, LearnerAction::kLanguages, LearnerAction::kLargerText}) {
      app.program.OnLearnerAction(action);
    }
    // This program is the one given the settings, so the store is filled by its EndProgram. It
    // borrows the fixture's forms and, declared later, is destroyed before them.
    Program program{app.play.form,
                    app.reading.form,
                    {app.files, app.process, app.practiceTimer, "COVER", &settings}};
    program.OnPlayWindowCreated();
    program.Restore(app.program.Remember());
    program.EndProgram();
  }
  const Remembered kept = ReadRemembered(store).values;
  EXPECT_EQ(kept.folder, "/books");
  EXPECT_EQ(kept.lesson, "");  // no lesson was open
  EXPECT_TRUE(kept.sentenceMode);
  EXPECT_EQ(kept.repeatTimes, 3);
  // Compared exactly, so the stored speed must read back as the very double that the literal 1.1
  // gives.
  EXPECT_EQ(kept.speed, 1.1);
  EXPECT_EQ(kept.languages, Languages::kEnglishOnly);
  EXPECT_EQ(kept.textSize, 16);

  ProgramFixture next;
  next.Start();
  next.program.Restore(kept);
  // The windows come back where they were, the reading window as large as it was, docked.
  Remembered placed = kept;
  // The reading window's stored corner is not used: docked, it stands at the play window's right
  // edge, 200 + 321 = 521, with the same top, 120. Its size, 900 by 640, is kept.
  placed.playWindow = {200, 120, 321, 460};
  placed.readingWindow = {0, 0, 900, 640};
  ProgramFixture moved;
  moved.program.Start({}, placed);
  EXPECT_EQ(moved.play.window.outerRect(), (Rect{200, 120, 321, 460}));
  EXPECT_EQ(moved.reading.window.outerRect(), (Rect{521, 120, 900, 640}));
  EXPECT_TRUE(next.program.Practice().SentenceOn());
  EXPECT_EQ(next.program.Practice().RepeatTimes(), 3);
  EXPECT_EQ(next.play.player.rate, 1.1);
  EXPECT_EQ(next.program.ShownLanguages(), Languages::kEnglishOnly);
  EXPECT_EQ(next.reading.board.TextSize(), 16);
}

}  // namespace
}  // namespace vellumo
