// The learner's settings file: kept in the user's settings folder, read back at the next start,
// and a damaged one says so once and starts with the defaults.
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

#include "qt/settings_file.h"
#include "qt/vellumo_app.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/wait_for.h"

namespace vellumo::qt {
namespace {

TEST(SettingsFile, KeepsBytesAndTellsADamagedFileOnce) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vellumo.ini"));
  // These bytes are not valid UTF-8, so a store that decoded the folder as UTF-8 text on the way
  // would not give them back unchanged.
  const std::string gbkFolder = "/books/\xC4\xE3\xBA\xC3";
  {
    SettingsFile file(path);
    LearnerSettings settings(file);
    EXPECT_EQ(settings.Problem(), "");  // no file yet is no problem
    Remembered values;
    values.folder = gbkFolder;
    settings.Write(values);
  }
  // The block above has ended, so the first pair of objects is gone before the same path is opened
  // again.
  SettingsFile again(path);
  EXPECT_EQ(LearnerSettings(again).Problem(), "");
  EXPECT_EQ(again.Read("folder"), gbkFolder);
  EXPECT_EQ(again.Read("no such key"), std::nullopt);

  // The first text starts with a zero byte, so its length of 17 is given; without it the string
  // would end there and be empty. The second is well-formed INI without the expected content, and
  // counts as damaged too.
  for (const std::string& damage : {std::string("\x00\xFF\xFE garbage \x01\n[[[", 17),
                                    std::string("[General]\nsomething=else\n")}) {
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before
    // SettingsFile opens the path.
    std::ofstream(path.toStdString(), std::ios::binary) << damage;
    SettingsFile file(path);
    LearnerSettings damaged(file);
    EXPECT_NE(damaged.Problem(), "");
    EXPECT_EQ(damaged.Problem().find('\n'), std::string::npos);
    EXPECT_EQ(damaged.Read().values.folder, "");
  }
}

TEST(SettingsFile, TheProgramStartsWhereTheLearnerLeftOff) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vellumo.ini"));
  const std::string demo = VELLUMO_SOURCE_SAMPLES "/demo";
  {
    // Declaration order matters: the app holds a pointer to the settings, which use the file, and
    // destruction runs in reverse, so the app goes first while both still exist.
    SettingsFile file(path);
    LearnerSettings settings(file);
    VellumoApp app(demo, &settings);
    app.Start();
    app.Core().ListAndOpen("At the Library.mp3");
    AudioPlayback& player = app.PlayWindow().player->Player();
    ASSERT_TRUE(WaitFor([&] { return player.Position() > 300; }, 15000));
    player.SetPosition(20000);
    // Each action changes one value that the second session checks: rate 0.9, two repeats, English
    // only and text size 16.
    for (LearnerAction action : {LearnerAction::kSlower, LearnerAction::kRepeatLine,
                                 LearnerAction::kLanguages, LearnerAction::kLargerText}) {
      app.Core().OnLearnerAction(action);
    }
    // The seek must have taken effect before the block ends, or an earlier position could be kept.
    ASSERT_TRUE(WaitFor([&] { return player.Position() >= 20000; }, 5000));
  }  // the end keeps the settings

  SettingsFile file(path);
  LearnerSettings settings(file);
  ASSERT_EQ(settings.Problem(), "");
  const RememberedRead read = settings.Read();
  ASSERT_FALSE(read.damaged);
  StartPlace place;
  // The folder is set before the remembered values are applied, and the app is then built from
  // whatever folder the place holds.
  place.folder = demo;
  StartWhereLeftOff(place, read.values);
  VellumoApp app(place.folder, &settings);
  app.StartAt(place, read.values);
  EXPECT_EQ(app.Core().Practice().Rate(), 0.9);
  EXPECT_EQ(app.Core().Practice().RepeatTimes(), 2);
  EXPECT_EQ(app.Core().ShownLanguages(), Languages::kEnglishOnly);
  EXPECT_EQ(app.ReadingWindow().board->Model().TextSize(), 16);
  AudioPlayback& player = app.PlayWindow().player->Player();
  ASSERT_TRUE(player.HasSource());
  // It waits, paused, where the learner left it.
  EXPECT_EQ(app.PlayWindow().playStateLabel->text(), QStringLiteral("暂停"));
  EXPECT_TRUE(WaitFor([&] { return player.Position() >= 20000; }, 15000)) << player.Position();
  QTest::qWait(600);
  // Playing on at rate 0.9 for 600 ms would add about 540 ms and pass this limit; a paused player
  // stays below it, with some room for what played after the first session's seek.
  EXPECT_LT(player.Position(), 20300);
}

TEST(SettingsFile, TheProgramWithADamagedFileSaysSoOnceAndStarts) {
  QTemporaryDir home;
  // Opening an output stream creates no folders, so this one must exist first. The child process
  // gets the temporary home as XDG_CONFIG_HOME and looks for its settings below it.
  QDir(home.path()).mkpath(QStringLiteral("Vellumo"));
  std::ofstream(home.filePath(QStringLiteral("Vellumo/vellumo.ini")).toStdString())
      << "\x01\x02 not settings";
  const ProgramRun run =
      RunProgramUntilItSays({}, home.path(), "vellumo.ini is damaged or unreadable");
  ASSERT_TRUE(run.saidIt) << run.said.toStdString();
  EXPECT_TRUE(run.running);
  // The helper keeps reading for half a second after the match, so a message repeated in that time
  // would raise this count.
  EXPECT_EQ(run.said.count("vellumo:"), 1) << run.said.toStdString();
}

}  // namespace
}  // namespace vellumo::qt
