// Lines for any recording in the real windows: a spoken lesson without a text gets numbered lines
// from its pauses, which sentence mode stops at; the timing editor's keys change the board at
// once; a save writes a file that reads back to the same lines, changes a GBK file in the edited
// line only, and onto a folder that cannot be written keeps everything as it was.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>
#include <fstream>
#include <iterator>

#include "qt/vellumo_app.h"
#include "tests/e2e/program_run.h"
#include "tests/e2e/spoken_lesson.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

TEST(AutomaticLines, ASpokenLessonWithoutTextGetsLinesThatSentenceModeStopsAt) {
  TempFolder book;
  book.Write("Spoken.wav", SpokenRecording());
  VellumoApp app(book.Text());
  app.Start();
  app.Core().ListAndOpen("Spoken.wav");
  SharedState& state = app.Core().state();
  ASSERT_TRUE(WaitFor([&] { return state.LineCount() == 8; }, 15000))
      << "lines: " << state.LineCount();
  EXPECT_EQ(Captions(app), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  const std::vector<std::int32_t> truth = TrueStarts();
  for (std::int32_t line = 1; line <= 8; ++line) {
    EXPECT_NEAR(state.SubtitleTimes[line], truth[static_cast<std::size_t>(line - 1)], 150) << line;
  }
  EXPECT_EQ(app.ReadingWindow().window.windowTitle(),
            QString::fromUtf8("未找到课文 · 已自动分句 (8)"));

  AudioPlayback& player = app.PlayWindow().player->Player();
  ASSERT_TRUE(WaitFor([&] { return player.Position() > 100; }, 8000));
  app.Core().OnLearnerAction(LearnerAction::kSentenceMode);
  app.Core().OnObjectEvent(state.SubtitleBoardIds[3], 0);
  app.Core().OnClickEvent(0);
  ASSERT_TRUE(WaitFor([&] { return player.PlayState() == AudioPlayback::State::kPaused; }, 10000));
  EXPECT_NEAR(static_cast<double>(player.Position()), state.SubtitleTimes[4], 150.0);
}

TEST(TimingEditor, KeysChangeTheBoardAndASaveChangesTheEditedLineOnly) {
  TempFolder book;
  book.Write("Spoken.wav", SpokenRecording());
  const std::string original = GbkLessonText();
  book.Write("Spoken.lrc", original);
  std::vector<std::int32_t> edited;
  {
    VellumoApp app(book.Text());
    ASSERT_TRUE(StartAndShowBothWindows(app));
    app.Core().ListAndOpen("Spoken.wav");
    AudioPlayback& player = app.PlayWindow().player->Player();
    ASSERT_TRUE(WaitFor([&] { return player.Position() > 100; }, 8000));
    app.Core().OnPlayPauseClicked();  // paused: the edits happen where the learner stopped
    QWidget* board = app.ReadingWindow().board;
    const int boardHeight = board->height();
    PressOn(board, Qt::Key_F2);
    WaveformWidget* waveform = app.ReadingWindow().waveform;
    EXPECT_TRUE(waveform->isVisible());
    EXPECT_LT(board->height(), boardHeight);
    ASSERT_TRUE(WaitFor([&] { return !waveform->Picture().high.empty(); }, 15000));

    // Board lines: the title, the marker's line, then pairs from line 3.
    SharedState& state = app.Core().state();
    const std::vector<std::int32_t> opened = Times(app);
    const auto at = [&](std::int32_t ms) {
      player.SetPosition(ms);
      EXPECT_TRUE(WaitFor([&] { return std::abs(player.Position() - ms) < 30; }, 5000));
      app.Core().OnPlayClockTick();
      EXPECT_TRUE(
          WaitFor([&] { return app.ReadingWindow().Form().lineTimer.interval() == 0; }, 3000));
    };
    at(opened[4] + 300);             // in the second sentence
    PressOn(board, Qt::Key_Return);  // the third sentence starts here
    EXPECT_EQ(Times(app)[7], opened[4] + 300);
    PressOn(board, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Times(app), opened);
    at(opened[4] + 500);
    PressOn(board, Qt::Key_K, Qt::ControlModifier);  // split the second sentence
    EXPECT_EQ(state.LineCount(), static_cast<std::int32_t>(opened.size()) + 2);
    // Where the speaker pauses near the key: between two of its words.
    const std::string whole = "Today we will learn about animals.";
    EXPECT_TRUE(Captions(app)[4].size() < whole.size() &&
                whole.starts_with(Captions(app)[4] + " ") &&
                whole.ends_with(" " + Captions(app)[6]) &&
                Captions(app)[4].size() + 1 + Captions(app)[6].size() == whole.size())
        << Captions(app)[4] << " | " << Captions(app)[6];
    at(opened[4] + 100);
    PressOn(board, Qt::Key_J, Qt::ControlModifier);  // and join it again
    EXPECT_EQ(Captions(app)[4], "Today we will learn about animals.");
    PressOn(board, Qt::Key_Z, Qt::ControlModifier);
    PressOn(board, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Times(app), opened);
    at(opened[4] + 100);
    PressOn(board, Qt::Key_Right, Qt::ControlModifier);  // the second pair 50 ms later
    EXPECT_EQ(Times(app)[4], opened[4] + 50);
    EXPECT_EQ(Times(app)[5], opened[5] + 50);
    edited = Times(app);
    PressOn(board, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] {
      return app.ReadingWindow().window.windowTitle().startsWith(QString::fromUtf8("已保存"));
    }));
  }
  // Only the pair's two lines differ, and the original is kept.
  const std::string saved = FileBytes(book.Path() / "Spoken.lrc");
  std::size_t differing = 0;
  std::istringstream a(original);
  std::istringstream b(saved);
  for (std::string x, y; std::getline(a, x) && std::getline(b, y);) differing += x != y ? 1 : 0;
  EXPECT_EQ(differing, 2u);
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'),
            std::count(original.begin(), original.end(), '\n'));
  EXPECT_EQ(FileBytes(book.Path() / "Spoken.lrc.bak"), original);

  // Read back, the saved text gives the lines the editor showed.
  VellumoApp again(book.Text());
  again.Start();
  again.Core().ListAndOpen("Spoken.wav");
  EXPECT_EQ(Times(again), edited);
  EXPECT_EQ(Captions(again)[4], "Today we will learn about animals.");
}

// The toolkit's own dialog buttons (asked about unsaved edits) say their words in Chinese.
TEST(TimingEditor, TheToolkitsDialogButtonsAreInChinese) {
  VellumoApp app(VELLUMO_SOURCE_SAMPLES "/demo");
  QMessageBox box(QMessageBox::Question, QStringLiteral("Vellumo"), QStringLiteral("?"),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Save)->text().remove(QLatin1Char('&')),
            QString::fromUtf8("保存"));
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')),
            QString::fromUtf8("取消"));
  EXPECT_NE(box.button(QMessageBox::Discard)->text().remove(QLatin1Char('&')),
            QStringLiteral("Discard"));
}

// The command line makes the lines the program shows for the same recording, with no display.
TEST(CommandLine, MakeLrcGivesTheLinesTheProgramShows) {
  TempFolder book;
  book.Write("Spoken.wav", SpokenRecording());
  TempFolder cache;
  const CommandLineRun made =
      RunCommandLine({QStringLiteral("--make-lrc"), QStringLiteral("--quiet"),
                      QString::fromStdString((book.Path() / "Spoken.wav").string())},
                     cache.Text());
  ASSERT_TRUE(made.finished);
  EXPECT_EQ(made.exitCode, 0) << made.err;
  const std::string lrc = made.out;
  ASSERT_TRUE(lrc.starts_with("\xEF\xBB\xBF[ti:Spoken]\r\n")) << lrc;

  VellumoApp app(book.Text());
  app.Start();
  app.Core().ListAndOpen("Spoken.wav");
  ASSERT_TRUE(WaitFor([&] { return app.Core().state().LineCount() == 8; }, 15000));
  std::string shown = "\xEF\xBB\xBF[ti:Spoken]\r\n";
  const std::vector<std::int32_t> times = Times(app);
  const std::vector<std::string> captions = Captions(app);
  for (std::size_t i = 0; i < times.size(); ++i) {
    char tag[32];
    std::snprintf(tag, sizeof tag, "[%02d:%02d.%02d]", times[i] / 60000, times[i] / 1000 % 60,
                  times[i] / 10 % 100);
    shown += tag + captions[i] + "\r\n";
  }
  EXPECT_EQ(lrc, shown);
}

// Closes the dialogs that come up (a message, a file dialog) as a learner cancelling them, and
// keeps their texts.
class DialogCloser {
 public:
  DialogCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        seen_.push_back(modal->metaObject()->className());
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      }
    });
    timer_.start(50);
  }
  const std::vector<std::string>& Seen() const { return seen_; }

 private:
  QTimer timer_;
  std::vector<std::string> seen_;
};

// A folder that cannot be written, even by root: a read-only file system mounted over it.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
    if (geteuid() != 0) {
      std::filesystem::permissions(
          folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
      made_ = true;
      return;
    }
    // Root writes anywhere: the folder's files go onto a file system that is then made read-only.
    const std::filesystem::path copy = folder.string() + ".files";
    std::filesystem::copy(folder, copy);
    if (mount("vellumo-test", folder.c_str(), "tmpfs", 0, nullptr) != 0) return;
    std::filesystem::copy(copy, folder);
    std::filesystem::remove_all(copy);
    mounted_ = made_ =
        mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyFolder() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    if (!mounted_ && made_) {
      std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    }
  }
  bool Made() const { return made_; }

 private:
  std::filesystem::path folder_;
  bool made_ = false;
  bool mounted_ = false;
};

TEST(TimingEditor, ASaveOntoAFolderThatCannotBeWrittenSaysSoAndLosesNothing) {
  TempFolder home;
  home.Write("book/Spoken.wav", SpokenRecording());
  const std::string original = GbkLessonText();
  home.Write("book/Spoken.lrc", original);
  const std::filesystem::path folder = home.Path() / "book";
  ReadOnlyFolder readOnly(folder);
  if (!readOnly.Made()) GTEST_SKIP() << "no read-only folder can be made here";
  {
    VellumoApp app(folder.string());
    app.Start();
    app.Core().ListAndOpen("Spoken.wav");
    app.Core().OnLearnerAction(LearnerAction::kTimingEditor);
    app.Core().OnLearnerAction(LearnerAction::kShiftLater);
    ASSERT_TRUE(app.Core().Modes().timing.HasUnsavedEdits());
    DialogCloser closer;
    app.Core().OnLearnerAction(LearnerAction::kSaveLessonText);
    // The learner was told the folder cannot be written and asked where to save; they cancelled.
    EXPECT_FALSE(closer.Seen().empty());
    EXPECT_TRUE(app.Core().Modes().timing.HasUnsavedEdits());
    // Leaving asks, and the learner drops the edits.
    EXPECT_FALSE(app.Core().OnPlayWindowMayClose()) << "cancelled: the window stays";
  }
  EXPECT_EQ(FileBytes(folder / "Spoken.lrc"), original);
  EXPECT_FALSE(std::filesystem::exists(folder / "Spoken.lrc.bak"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            2);
}

}  // namespace
}  // namespace vellumo::qt
