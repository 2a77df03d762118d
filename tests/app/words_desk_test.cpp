// The words of a lesson's lines found as it opens, through the program, over fakes: the
// recording decoded in the background and each English line's words put on the timeline; kept in
// the cache, so the same lesson opened again needs no decoding; a line's own word tags kept.
#include "app/words_desk.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "tests/support/fake_practice_ports.h"
#include "tests/support/fake_timing_ports.h"
#include "tests/support/knowing_aligner.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

constexpr const char* kFolder = "D:\\Book1";

struct WordsApp {
  KnowingEngine engine{
      {{"good", 1000, 1300}, {"morning", 1300, 1800}, {"sit", 3000, 3200}, {"down", 3200, 3500}}};
  ImmediateWork work;
  FakeFileSystem files;
  FakeProcessEnd process;
  FakePlayWindow play;
  FakeReadingWindow reading;
  FakeTimer practiceTimer{0};
  FakeSoundDecoder decoder;
  FakeCacheFolder cache;
  Program program{play.form, reading.form,
                  ProgramServices{.files = files,
                                  .process = process,
                                  .practiceTimer = practiceTimer,
                                  .coverPicture = "COVER",
                                  .practice = {.words = {.decoder = &decoder, .cache = &cache},
                                               .speech = &engine,
                                               .work = &work}}};

  explicit WordsApp(const std::string& lesson) {
    program.OnPlayWindowCreated();
    program.OnReadingWindowResized();
    play.folderBox.setFolder(kFolder);
    const std::string path = std::string(kFolder) + "\\Unit3.mp3";
    files.AddFile(path, "mp3");
    files.AddFile(std::string(kFolder) + "\\Unit3.lrc", lesson);
    decoder.sounds[path] = IndexedSamples(5000);
    play.lessonList.items = {"Unit3.mp3"};
  }
  void Open() {
    play.lessonList.selectItem("Unit3.mp3");
    program.OnLessonSelected();
  }
  const std::unordered_map<std::int32_t, std::vector<WordStart>>& Words() {
    return program.state().SubtitleWords;
  }
};

TEST(WordsDesk, ALessonsLineWordsAreFoundAsItOpensAndKeptForNextTime) {
  const std::string lesson =
      "[00:01.00]Tom: Good morning!\r\n"
      "[00:01.00]\xD4\xE7\xC9\xCF\xBA\xC3\r\n"        // 早上好, a translation
      "[00:03.00]<00:03.00>Sit <00:03.20>down.\r\n";  // its own word times
  WordsApp app(lesson);
  app.Open();
  ASSERT_EQ(app.decoder.decodings, 1);
  EXPECT_TRUE(app.program.Modes().words.On());
  app.decoder.Finish();
  EXPECT_FALSE(app.program.Modes().words.On());
  // "Tom:" is who says it; "Good" lights from 1 s, "morning!" from 1.3 s until it ends.
  ASSERT_TRUE(app.Words().contains(1));
  EXPECT_EQ(app.Words().at(1),
            (std::vector<WordStart>{{5, 1000}, {10, 1300}, {17, 1800}, {18, 1800}}));
  EXPECT_FALSE(app.Words().contains(2)) << "a translation has no English words";
  EXPECT_EQ(app.Words().at(3), (std::vector<WordStart>{{0, 3000}, {4, 3200}}))
      << "a line's own word times stay";

  WordsApp again(lesson);
  again.cache.files = app.cache.files;
  again.Open();
  EXPECT_EQ(again.decoder.decodings, 0) << "found before: from the cache";
  EXPECT_EQ(again.Words().at(1), app.Words().at(1));
}

TEST(WordsDesk, ARecordingThatCannotBeDecodedLeavesTheLinesAsTheyAre) {
  WordsApp app("[00:01.00]Good morning!\r\n");
  app.decoder.sounds.clear();
  app.Open();
  app.decoder.Finish();
  EXPECT_TRUE(app.Words().empty());
  EXPECT_FALSE(app.program.Modes().words.On());
  EXPECT_EQ(app.reading.window.caption().find(kFindingWordsCaption), std::string::npos);
}

TEST(WordsDesk, AModelThatComesLaterFindsTheWordsOnceItIsThere) {
  WordsApp app("[00:01.00]Good morning!\r\n");
  app.engine.ready = false;
  app.Open();
  app.program.OnPlayClockTick();
  EXPECT_EQ(app.decoder.decodings, 0) << "nothing decoded for words that cannot be found yet";
  EXPECT_TRUE(app.Words().empty());
  app.engine.ready = true;
  app.program.OnPlayClockTick();
  ASSERT_EQ(app.decoder.decodings, 1);
  app.decoder.Finish();
  ASSERT_TRUE(app.Words().contains(1));
  EXPECT_EQ(app.Words().at(1).front(), (WordStart{0, 1000}));
}

}  // namespace
}  // namespace vellumo
