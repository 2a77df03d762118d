// Shadowing in the real windows, a sound file standing in for the microphone: F5 plays the first
// English line, records the learner's take for its length after it, scores it, keeps it in the
// data folder and draws it under the speaker's line; Ctrl+Delete removes it. A microphone that
// cannot be opened is said once and shadowing stays off.
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "tests/e2e/spoken_lesson.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

QStringList KeptTakes() {
  QDir takes(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
             QStringLiteral("/takes"));
  QStringList found;
  for (const QString& lesson : takes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    for (const QString& file : QDir(takes.filePath(lesson)).entryList({QStringLiteral("*.wav")})) {
      found << lesson + QLatin1Char('/') + file;
    }
  }
  return found;
}

// A take with a word replaced ("tables" for "boys"): rated word by word, the word is named and
// marked; its take removed again.
void AWordReplacedInTheTakeIsNamedAndMarked() {
  TempFolder book;
  book.Write("Spoken.wav", SpokenRecording());
  book.Write("Spoken.lrc", GbkLessonText());
  VellumoApp app(book.Text(), nullptr, VELLUMO_SPOKEN_FIXTURES "/takes/morning-tables.wav");
  ASSERT_TRUE(StartAndShowBothWindows(app));
  app.Core().ListAndOpen("Spoken.wav");
  AudioPlayback& player = app.PlayWindow().player->Player();
  ASSERT_TRUE(WaitFor([&] { return player.Position() > 100; }, 8000));
  PressOn(app.ReadingWindow().board, Qt::Key_F5);
  const ShadowingDesk& desk = app.Core().Modes().shadowing;
  ASSERT_TRUE(
      WaitFor([&] { return desk.CurrentStage() == ShadowingDesk::Stage::kReviewing; }, 30000));
  ASSERT_TRUE(desk.LastWords().has_value()) << "rated by its words";
  const TakeWords& words = *desk.LastWords();
  ASSERT_EQ(words.words.size(), 5u);  // Good morning boys and girls
  ASSERT_TRUE(words.weakest.has_value());
  EXPECT_EQ(*words.weakest, 2u) << "boys";
  EXPECT_NE(words.words[2].kind, RatedWord::Kind::kSaid);
  EXPECT_EQ(words.words[0].kind, RatedWord::Kind::kSaid);
  ShadowingWidget* strip = app.ReadingWindow().shadowing;
  EXPECT_NE(strip->Picture().text.find("boys"), std::string::npos) << strip->Picture().text;
  EXPECT_FALSE(strip->Picture().words.empty());
  // The speaker's "boys" and the learner's word, one after the other.
  PressOn(app.ReadingWindow().board, Qt::Key_Period);
  PressOn(app.ReadingWindow().board, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(KeptTakes().isEmpty());
  PressOn(app.ReadingWindow().board, Qt::Key_F5);
}

// The takes folder is shared by the tests run side by side: the takes are made in one test, one
// lesson after the other.
TEST(Shadowing, ATakeIsRecordedScoredKeptDrawnAndRemoved) {
  TempFolder book;
  book.Write("Spoken.wav", SpokenRecording());
  book.Write("Spoken.lrc", GbkLessonText());
  QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/takes"))
      .removeRecursively();
  VellumoApp app(book.Text(), nullptr, VELLUMO_SPOKEN_FIXTURES "/takes/morning.wav");
  ASSERT_TRUE(StartAndShowBothWindows(app));
  app.Core().ListAndOpen("Spoken.wav");
  AudioPlayback& player = app.PlayWindow().player->Player();
  ASSERT_TRUE(WaitFor([&] { return player.Position() > 100; }, 8000));
  BoardWidget* board = app.ReadingWindow().board;
  const int boardHeight = board->height();
  PressOn(board, Qt::Key_F5);
  const ShadowingDesk& desk = app.Core().Modes().shadowing;
  ASSERT_TRUE(desk.On());
  ShadowingWidget* strip = app.ReadingWindow().shadowing;
  EXPECT_TRUE(strip->isVisible());
  EXPECT_LT(board->height(), boardHeight);
  EXPECT_EQ(desk.Line(), 3);  // the title and the page marker's line come first

  // The line plays, then the learner's turn: the meter shows the file being heard.
  ASSERT_TRUE(
      WaitFor([&] { return desk.CurrentStage() == ShadowingDesk::Stage::kRecording; }, 15000));
  EXPECT_TRUE(WaitFor([&] { return strip->Picture().level > 30; }, 5000));
  ASSERT_TRUE(
      WaitFor([&] { return desk.CurrentStage() == ShadowingDesk::Stage::kReviewing; }, 15000));
  ASSERT_TRUE(desk.LastScore().has_value());
  std::printf("[ shadowing ] the take scored %d (%s)\n", desk.LastScore()->score,
              RemarkText(desk.LastScore()->remark));
  EXPECT_GE(desk.LastScore()->score, 50);
  EXPECT_TRUE(strip->Picture().text.starts_with("得分 " + std::to_string(desk.LastScore()->score)));
  // Beside the score, the pace against the speaker's.
  EXPECT_NE(strip->Picture().text.find("语速"), std::string::npos) << strip->Picture().text;
  EXPECT_EQ(static_cast<int>(strip->Picture().speaker.high.size()), strip->width());
  EXPECT_EQ(strip->Picture().take.high.size(), strip->Picture().speaker.high.size());
  EXPECT_EQ(KeptTakes().size(), 1);
  const QImage drawn = strip->grab().toImage();
  EXPECT_FALSE(drawn.isNull());

  PressOn(board, Qt::Key_P);  // played again, from what was kept
  PressOn(board, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(KeptTakes().isEmpty());
  PressOn(board, Qt::Key_F5);
  EXPECT_FALSE(desk.On());
  EXPECT_FALSE(strip->isVisible());
  EXPECT_EQ(board->height(), boardHeight);
  AWordReplacedInTheTakeIsNamedAndMarked();
}

TEST(Shadowing, AMicrophoneThatCannotBeOpenedIsSaidAndShadowingStaysOff) {
  TempFolder book;
  book.Write("Spoken.wav", SpokenRecording());
  book.Write("Spoken.lrc", GbkLessonText());
  VellumoApp app(book.Text(), nullptr, (book.Path() / "no-such-take.wav").string());
  ASSERT_TRUE(StartAndShowBothWindows(app));
  app.Core().ListAndOpen("Spoken.wav");
  PressOn(app.ReadingWindow().board, Qt::Key_F5);
  ASSERT_TRUE(WaitFor([&] { return !app.Core().Modes().shadowing.On(); }, 5000));
  EXPECT_TRUE(
      app.ReadingWindow().window.windowTitle().startsWith(QString::fromUtf8("没有可用的麦克风")));
  EXPECT_FALSE(app.ReadingWindow().shadowing->isVisible());
  EXPECT_FALSE(app.Core().Practice().SentenceOn());
}

}  // namespace
}  // namespace vellumo::qt
