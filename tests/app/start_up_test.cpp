// How the program starts, the same in every front end: the learner's settings kept and read by
// one rule with one message, and the start-up steps in one order.
#include "app/start_up.h"

#include <gtest/gtest.h>

#include "app/learner_menu.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_settings_store.h"
#include "tests/support/program_fixture.h"
#include "tests/support/temp_folder.h"

namespace vellumo {
namespace {

// Said when the store as a whole is set aside; the next message is for a store that is kept
// although single values in it fail.
constexpr const char* kDamaged =
    "vellumo: the settings file /home/ann/.config/Vellumo/vellumo.ini is damaged or unreadable; "
    "starting with the defaults";
constexpr const char* kSomeDamaged =
    "vellumo: some settings in /home/ann/.config/Vellumo/vellumo.ini could not be read; they "
    "start as new";

// One store as found at start-up, with the message and values it must give. The flag writtenAfresh
// tells whether the first write must clear the store before keeping anything.
struct StoreCase {
  const char* name;
  FakeSettingsStore store;
  std::string problem;
  Remembered read;
  bool writtenAfresh;
};

void PrintTo(const StoreCase& row, std::ostream* out) {
  *out << row.name;
}

// Marks the store as existing, unlike a plain FakeSettingsStore{}, which stands for a first start
// with nothing kept.
FakeSettingsStore Store(std::map<std::string, std::string> values, bool readable = true) {
  FakeSettingsStore store;
  store.values = std::move(values);
  store.exists = true;
  store.readable = readable;
  return store;
}

// Everything as new but the text size, so one comparison also shows that no other setting changed.
Remembered WithTextSize(int pixels) {
  Remembered values;
  values.textSize = pixels;
  return values;
}

class LearnerSettingsTest : public testing::TestWithParam<StoreCase> {};

TEST_P(LearnerSettingsTest, ReadsOnlyAStoreOfOursAndWritesADamagedOneAfresh) {
  // A copy, because the parameter is const and LearnerSettings writes into the store it is given.
  StoreCase c = GetParam();
  LearnerSettings settings(c.store);
  EXPECT_EQ(settings.Problem(), c.problem);
  EXPECT_EQ(settings.Read().values, c.read);

  // Writing to a damaged store clears it once, and a good or new store is not cleared at all.
  settings.Write(WithTextSize(30));
  EXPECT_EQ(c.store.clears, c.writtenAfresh ? 1 : 0);
  EXPECT_EQ(c.store.values.count("other"), c.writtenAfresh ? 0u : c.store.values.count("other"));
  // A second reader over the same store shows that the write left it whole: even one found damaged
  // now reads without a problem.
  LearnerSettings again(c.store);
  EXPECT_EQ(again.Problem(), "");
  EXPECT_EQ(again.Read().values, WithTextSize(30));
}

// WithoutOurMark holds a readable text size of 20 yet must give the defaults: without "version"
// none of its values count. Unreadable has the mark but cannot be read, and ends the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, LearnerSettingsTest,
    testing::Values(StoreCase{"NothingKeptYet", FakeSettingsStore{}, "", Remembered{}, false},
                    StoreCase{"Ours", Store({{"version", "1"}, {"textSize", "20"}}), "",
                              WithTextSize(20), false},
                    StoreCase{"WithoutOurMark", Store({{"other", "1"}, {"textSize", "20"}}),
                              kDamaged, Remembered{}, true},
                    StoreCase{"Unreadable", Store({{"version", "1"}}, false), kDamaged,
                              Remembered{}, true}),
    CaseName());

TEST(LearnerSettings, AValueOfOursThatCannotBeReadIsSaidAndStartsAsNew) {
  // Only "fast" is no usable speed, so the speed starts as new while the text size of 20 is kept.
  FakeSettingsStore store = Store({{"version", "1"}, {"textSize", "20"}, {"speed", "fast"}});
  LearnerSettings settings(store);
  const RememberedRead read = settings.Read();
  EXPECT_EQ(settings.ProblemWith(read), kSomeDamaged);
  EXPECT_EQ(read.values, WithTextSize(20));
}

// A learner who left Unit3.mp3 at 41.5 s. The folder is really made on disk, since a remembered
// folder that is gone would be passed over. Tests may alter the store before they build
// LearnerSettings on it.
class PlanStartUpTest : public testing::Test {
 protected:
  void SetUp() override {
    book.MakeFolder("Book1");
    store = Store({{"version", "1"},
                   {"folder", book.Text() + "/Book1"},
                   {"lesson", "Unit3.mp3"},
                   {"position", "41.5"},
                   {"textSize", "20"}});
  }
  TempFolder book;
  FakeSettingsStore store;
};

TEST_F(PlanStartUpTest, WithoutArgumentsItStartsWhereTheLearnerLeftOff) {
  LearnerSettings settings(store);
  const StartUp start = PlanStartUp({}, "/default", settings);
  EXPECT_EQ(start.place.folder, book.Text() + "/Book1");
  EXPECT_EQ(start.place.recording, "Unit3.mp3");
  EXPECT_EQ(start.place.positionSeconds, 41.5);
  EXPECT_TRUE(start.place.pointed);
  EXPECT_EQ(start.remembered.textSize, 20);
  EXPECT_TRUE(start.said.empty());
}

TEST_F(PlanStartUpTest, APlaceGivenWinsButTheSettingsStillCount) {
  LearnerSettings settings(store);
  const StartUp start = PlanStartUp({book.Text()}, "/default", settings);
  EXPECT_EQ(start.place.folder, book.Text());
  // The remembered lesson goes with the remembered folder, so it is not carried over to the one
  // given.
  EXPECT_EQ(start.place.recording, "");
  EXPECT_EQ(start.remembered.textSize, 20);
}

TEST_F(PlanStartUpTest, FreshNeitherReadsNorWritesWhatWasKept) {
  // Taken before anything runs, to compare the whole store at the end.
  const std::map<std::string, std::string> kept = store.values;
  LearnerSettings settings(store);
  const StartUp start = PlanStartUp({"--fresh"}, "/default", settings);
  EXPECT_EQ(start.place.folder, "/default");
  EXPECT_FALSE(start.place.pointed);
  EXPECT_EQ(start.remembered, Remembered{});
  EXPECT_TRUE(start.said.empty());
  // The kept text size is 20, so a write that got through would show as 30 below.
  settings.Write(WithTextSize(30));  // the end of the program
  EXPECT_EQ(store.values, kept);
}

TEST_F(PlanStartUpTest, EachProblemIsSaidOnceInOrder) {
  // Without its mark the store counts as damaged, which adds a second problem to the bad argument.
  // The argument's message comes first.
  store.values.erase("version");
  LearnerSettings settings(store);
  const StartUp start = PlanStartUp({"/no/such/place"}, "/default", settings);
  EXPECT_EQ(start.said, (std::vector<std::string>{
                            "vellumo: no such folder or recording: /no/such/place", kDamaged}));
  EXPECT_EQ(start.place.folder, "/default");
  EXPECT_EQ(start.remembered, Remembered{});
}

TEST(ProgramStart, RunsTheStartUpStepsInOrder) {
  ProgramFixture app;
  // The clock interval and the folder start out wrong on purpose, so the checks below pass only if
  // Start sets both.
  app.play.playClock.setInterval(0);
  app.play.folderBox.setFolder("/elsewhere");
  app.files.AddFile("D:\\Book1\\Unit3.mp3", "mp3");
  StartPlace place{"D:\\Book1", "Unit3.mp3", true, {}, false, 12.0};
  app.program.Start(place, WithTextSize(20));
  EXPECT_EQ(app.play.folderBox.folder(), "D:\\Book1");
  EXPECT_TRUE(app.reading.window.shown);
  EXPECT_TRUE(app.play.window.shown);
  EXPECT_EQ(app.play.playClock.interval(), play_window::kPlayClockIntervalMs);
  EXPECT_EQ(app.reading.board.TextSize(), 20);
  EXPECT_EQ(app.play.lessonList.selectedText(), "Unit3.mp3");
  // The whole list is compared, so the order counts: the seek to 12 s follows "play", and nothing
  // else is asked of the player.
  EXPECT_EQ(app.play.player.calls,
            (std::vector<std::string>{"open D:\\Book1\\Unit3.mp3", "play", "seek 12"}));
}

// Coming back where the learner left: the lesson waits there, paused, on the page of that moment.
TEST(ProgramStart, ALessonLeftOffWaitsPausedAtItsPlaceAndPage) {
  ProgramFixture app;
  app.files.AddFile("D:\\Book1\\Unit3.mp3", "mp3");
  // The literal is split before the "3" because a hex escape takes in every hex digit after it, so
  // the digit would otherwise become part of the escape.
  app.files.AddFile("D:\\Book1\\Unit3.lrc",
                    "\xB7\xAD"
                    "3[00:30]3\xD2\xB3[00:01]Hi\r\n");
  // Each picture's content names its page, so the check on the picture tells which file was
  // loaded.
  for (int page = 1; page <= 3; ++page) {
    app.files.AddFile("D:\\Book1\\Unit3/" + std::to_string(page) + ".jpg",
                      "page " + std::to_string(page));
  }
  // The last value, true, makes the lesson wait: the calls end in "pause", where the start above,
  // which leaves it out, ends at its seek.
  StartPlace place{"D:\\Book1", "Unit3.mp3", true, {}, false, 41.5, true};
  app.program.Start(place, {});
  EXPECT_EQ(app.play.player.calls,
            (std::vector<std::string>{"open D:\\Book1\\Unit3.mp3", "play", "seek 41.5", "pause"}));
  EXPECT_EQ(app.play.playStateLabel.caption(), "暂停");
  // The page is checked after a clock tick, with the player at 41.5 s. That is past the 00:30 mark
  // for page 3, so page 3 is due and not page 1.
  app.program.OnPlayClockTick();
  EXPECT_EQ(app.reading.pageCounter.caption(), "3");
  EXPECT_EQ(app.reading.pagePicture.picture, "page 3");
  // Cleared so that going on is seen to need a lone "play", with no second open or seek.
  app.play.player.calls.clear();
  app.program.OnPlayPauseClicked();
  EXPECT_EQ(app.play.player.calls, std::vector<std::string>{"play"});
}

TEST(ProgramStart, ALessonPlayedToItsEndComesBackAtItsStart) {
  ProgramFixture app;
  app.files.AddFile("D:\\Book1\\Unit3.mp3", "mp3");
  app.program.Start({"D:\\Book1", "Unit3.mp3", true, {}, false, 0.0}, {});
  app.program.OnOpenStateChange(OpenState::kOpen);
  app.play.player.position = 95.0;
  EXPECT_EQ(app.program.Remember().positionSeconds, 95.0);
  // The fake player still stands at 95 s, so the 0 comes from the stop and not from the position.
  app.program.OnPlayStateChange(PlayerState::kStopped);
  EXPECT_EQ(app.program.Remember().positionSeconds, 0.0);
  // Playing again makes the player's position count once more, and the fake has stayed at 95 s
  // throughout.
  app.program.OnPlayPauseClicked();  // played again
  EXPECT_EQ(app.program.Remember().positionSeconds, 95.0);
}

// Long lines fitted onto the board: W turns it on and off, the menu shows it ticked, and the
// choice comes back at the next start.
TEST(ProgramStart, LongLinesFittedAreTheLearnersChoiceAndComeBack) {
  ProgramFixture app;
  // Looks the entry up by its command, not its place in the menu. A missing entry, or one without
  // a tick state, gives false, so the check for a tick fails in both cases.
  const auto ticked = [&] {
    for (const MenuEntry& entry : LearnerMenu()) {
      if (entry.command == LearnerCommand(LearnerAction::kFitLongLines)) {
        return MenuEntryTicked(entry, app.program).value_or(false);
      }
    }
    return false;
  };
  EXPECT_FALSE(app.reading.board.LongLinesFitted());
  app.program.OnLearnerAction(LearnerAction::kFitLongLines);
  EXPECT_TRUE(app.reading.board.LongLinesFitted());
  EXPECT_TRUE(ticked());
  const Remembered kept = app.program.Remember();
  EXPECT_TRUE(kept.longLinesFitted);

  ProgramFixture again;
  // No place is given, only the kept settings, so the choice comes back without a lesson.
  again.program.Start({}, kept);
  EXPECT_TRUE(again.reading.board.LongLinesFitted());
  // One more press turns it off, which shows that the key works from the restored choice and not
  // from the default.
  again.program.OnLearnerAction(LearnerAction::kFitLongLines);
  EXPECT_FALSE(again.reading.board.LongLinesFitted());
}

}  // namespace
}  // namespace vellumo
