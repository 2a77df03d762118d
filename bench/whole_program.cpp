// Whole-program measurements on the real windows, off screen:
//   vellumo_whole_bench startup        start-up until both windows are shown
//   vellumo_whole_bench play SECONDS   open the demo lesson and play it
//   vellumo_whole_bench answer-folder N    show a folder of N recordings in the folder box
//   vellumo_whole_bench answer-failed      open a lesson right after one whose recording failed
//   vellumo_whole_bench answer-again       open the playing lesson again from the list
//   vellumo_whole_bench open LINES         open a lesson of LINES lines (read, parse, measure,
//   place) vellumo_whole_bench board LINES        with a lesson of LINES lines open, the cost of
//   one glide
//                                          tick of the board and of one paint of the board widget
//   vellumo_whole_bench turn               a marked-style page turn to a 300-dpi A4 scan
//   vellumo_whole_bench pages SECONDS scans|small   play a lesson whose eight pages turn at
//                                          marked times every two seconds, its pages 300-dpi
//                                          scans or small pictures; also the longest stall
//   vellumo_whole_bench words RECORDING LRC   the words of a lesson's lines found as it opens:
//                                          the time and CPU until they are, the longest stall
//   vellumo_whole_bench modes SECONDS [MODE]   the demo lesson played SECONDS, then each practice
//                                          mode (or MODE alone: dictation, shadowing, editor)
//                                          on for SECONDS and off again for SECONDS: the
//                                          resident memory at each step (the demo recording
//                                          stands in for the microphone)
// Each prints one line: mode, wall milliseconds, CPU milliseconds, peak resident kilobytes; the
// answer modes print the longest time the GUI thread did not answer during the step.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/generated_lesson.h"
#include "bench/process_measures.h"
#include "board/subtitle_scroller.h"
#include "qt/vellumo_app.h"
#include "tests/e2e/stall_meter.h"
#include "tests/support/a4_scan.h"

namespace {

void ClickLesson(vellumo::qt::VellumoApp& app, int row) {
  vellumo::qt::LessonList& list = *app.PlayWindow().lessonList;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(row)).center());
}

void OpenDemoLesson(vellumo::qt::VellumoApp& app) {
  auto& play = app.PlayWindow();
  QTest::mouseClick(play.folderView->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
  ClickLesson(app, 0);
}

// Runs `step` from the event loop and the loop on for `settleMs`, with a heartbeat every 5 ms;
// reports the longest time between two beats less the 5 ms, which is how long the window could
// not answer.
void ReportLongestStall(const char* mode, const std::function<void()>& step, int settleMs) {
  QElapsedTimer sinceBeat;
  qint64 longest = 0;
  QTimer heartbeat;
  heartbeat.setTimerType(Qt::PreciseTimer);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    longest = std::max(longest, sinceBeat.elapsed());
    sinceBeat.restart();
  });
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    sinceBeat.start();
    heartbeat.start(5);
    step();
  });
  QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
  loop.exec();
  std::printf("%s longest_stall_ms=%lld\n", mode, std::max<qint64>(0, longest - 5));
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The cost of one glide tick of the board model and of one paint of the whole board widget: each
// averaged over the glide of a line step, the median of forty steps (a moment the machine is busy
// elsewhere spoils a step, not the figure).
void ReportBoardCosts(vellumo::qt::VellumoApp& app, int lines) {
  vellumo::qt::BoardWidget& widget = *app.ReadingWindow().board;
  vellumo::BoardModel& board = widget.Model();
  vellumo::SharedState& state = app.Core().state();
  QElapsedTimer clock;
  std::vector<double> tickNs;
  std::vector<double> paintNs;
  int ticks = 0;
  std::vector<double> stepNs;
  for (int step = 0; step < 40; ++step) {
    clock.start();
    vellumo::StepSubtitleBoard(state, state, board, 1);
    stepNs.push_back(static_cast<double>(clock.nsecsElapsed()));
    qint64 stepTickNs = 0;
    qint64 stepPaintNs = 0;
    int stepTicks = 0;
    while (board.IsGliding()) {
      clock.start();
      board.Tick();
      stepTickNs += clock.nsecsElapsed();
      clock.start();
      widget.repaint();
      stepPaintNs += clock.nsecsElapsed();
      ++stepTicks;
    }
    if (stepTicks == 0) continue;
    tickNs.push_back(static_cast<double>(stepTickNs) / stepTicks);
    paintNs.push_back(static_cast<double>(stepPaintNs) / stepTicks);
    ticks += stepTicks;
  }
  // The play clock's look-up of the lines of a second, for a second no line starts in.
  class UnarmedTimer : public vellumo::Timer {
   public:
    int interval() const override { return 0; }
    void setInterval(int) override {}
  } lineTimer;
  const std::int32_t after = state.SubtitleTimes[state.SubtitleTimes.size()] / 1000 + 1;
  clock.start();
  for (int i = 0; i < 100; ++i) vellumo::SyncSubtitles(state, state, board, lineTimer, after);
  std::printf(
      "board lines=%d tick_us=%.1f paint_us=%.1f ticks=%d clock_lookup_us=%.2f step_us=%.1f\n",
      lines, Median(tickNs) / 1000.0, Median(paintNs) / 1000.0, ticks,
      clock.nsecsElapsed() / 1000.0 / 100, Median(stepNs) / 1000.0);
}

std::string FileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char* argv[]) {
  QElapsedTimer wall;
  wall.start();
  const std::string mode = argc > 1 ? argv[1] : "startup";
  QApplication application(argc, argv);
  vellumo::qt::PrepareApplication();         // as the program starts
  QStandardPaths::setTestModeEnabled(true);  // the program's caches of its own, not the user's
  const int seconds = argc > 2 && mode != "decode" && mode != "words" ? std::stoi(argv[2]) : 30;

  vellumo::qt::VellumoApp app(
      VELLUMO_SOURCE_SAMPLES "/demo", nullptr,
      mode == "modes" ? VELLUMO_SOURCE_SAMPLES "/demo/At the Library.mp3" : std::string());
  app.Start();
  if (!QTest::qWaitForWindowExposed(&app.PlayWindow().window) ||
      !QTest::qWaitForWindowExposed(&app.ReadingWindow().window)) {
    return 1;
  }
  if (mode == "startup") {
    Report("startup", StartUpMilliseconds(wall), 0.0);
    return 0;
  }

  // The other modes' files, made after start-up so that making them is not counted in it.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("vellumo-bench-" + std::to_string(getpid()));
  struct Cleanup {
    std::filesystem::path path;
    ~Cleanup() { std::filesystem::remove_all(path); }
  } cleanup{scratch};
  std::filesystem::create_directories(scratch / "many");
  const std::string recording = FileBytes(VELLUMO_SOURCE_SAMPLES "/demo/At the Library.mp3");
  WriteFile(scratch / "Good.mp3", recording);
  WriteFile(scratch / "Broken.mp3", std::string(4096, '\x5A'));
  if (mode == "answer-folder") {
    const int count = argc > 2 ? std::stoi(argv[2]) : 5000;
    for (int i = 0; i < count; ++i) {
      WriteFile(scratch / "many" / ("Lesson " + std::to_string(i) + ".mp3"), "mp3");
    }
    const std::string many = (scratch / "many").string();
    ReportLongestStall(
        "answer-folder",
        [&] {
          app.PlayWindow().folderView->OpenFolder(many);
          QTest::mouseClick(app.PlayWindow().folderView->viewport(), Qt::LeftButton, {},
                            QPoint(5, 200));
        },
        3000);
    return 0;
  }
  if (mode == "open" || mode == "board") {
    const int lines = argc > 2 ? std::stoi(argv[2]) : 633333;
    std::filesystem::create_directories(scratch / "big");
    WriteFile(scratch / "big" / "Big.mp3", recording);
    WriteFile(scratch / "big" / "Big.lrc", vellumo::GeneratedLessonText(lines));
    app.ReadingWindow().window.resize(1000, 700);
    app.PlayWindow().folderView->OpenFolder((scratch / "big").string());
    QElapsedTimer opening;
    opening.start();
    app.Core().ListAndOpen("Big.mp3");
    const qint64 openMs = opening.elapsed();
    if (mode == "open") {
      std::printf("open lines=%d wall_ms=%lld peak_rss_kb=%ld\n", lines, openMs,
                  PeakResidentKilobytes());
      return 0;
    }
    ReportBoardCosts(app, lines);
    return 0;
  }
  if (mode == "turn") {
    WriteFile(scratch / "Good.lrc", "[00:01.00]One.\r\n");
    WriteFile(scratch / "Good" / "1.jpg", vellumo::A4Scan(Qt::white));
    WriteFile(scratch / "Good" / "2.jpg", vellumo::A4Scan(Qt::lightGray));
    app.ReadingWindow().window.resize(1000, 700);
    app.PlayWindow().folderView->OpenFolder(scratch.string());
    app.Core().ListAndOpen("Good.mp3");
    QTest::qWait(1500);  // page 1 shown
    QElapsedTimer turning;
    double guiCpuMs = 0;
    ReportLongestStall(
        "turn",
        [&] {
          const double cpu = GuiThreadCpuMilliseconds();
          turning.start();
          app.Core().OnNextPageClicked();
          guiCpuMs = GuiThreadCpuMilliseconds() - cpu;
        },
        1500);
    std::printf("turn gui_cpu_ms_in_handler=%.1f\n", guiCpuMs);
    return 0;
  }
  if (mode == "decode") {
    // A long recording without a lesson text, given as the second argument: the time until its
    // automatic lines are on the board, the window's longest stall meanwhile, and the time again
    // with its envelope cached.
    const std::filesystem::path given = argc > 2 ? argv[2] : "";
    std::filesystem::remove_all(
        vellumo::qt::CacheFolderPath("envelopes"));  // decoded afresh, then cached
    std::filesystem::create_directories(scratch / "long");
    std::filesystem::create_symlink(std::filesystem::absolute(given),
                                    scratch / "long" / ("Long" + given.extension().string()));
    app.PlayWindow().folderView->OpenFolder((scratch / "long").string());
    for (int round = 0; round < 2; ++round) {
      app.Core().OnFolderBoxLeftButtonReleased();
      QElapsedTimer sinceBeat;
      qint64 longest = 0;
      qint64 longestEndedAt = 0;  // when the longest stall ended, from the click
      QElapsedTimer decoding;
      QTimer heartbeat;
      heartbeat.setTimerType(Qt::PreciseTimer);
      QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        if (sinceBeat.elapsed() > longest) {
          longest = sinceBeat.elapsed();
          longestEndedAt = decoding.elapsed();
        }
        sinceBeat.restart();
      });
      sinceBeat.start();
      heartbeat.start(5);
      decoding.start();
      const double cpu = GuiThreadCpuMilliseconds();
      ClickLesson(app, 0);
      while (app.Core().state().LineCount() == 0 && decoding.elapsed() < 900'000) {
        QTest::qWait(5);
      }
      std::printf(
          "decode round=%d lines=%d wall_ms=%lld longest_stall_ms=%lld (ended at %lld ms) "
          "gui_cpu_ms=%.0f peak_rss_kb=%ld\n",
          round, app.Core().state().LineCount(), decoding.elapsed(),
          std::max<qint64>(0, longest - 5), longestEndedAt, GuiThreadCpuMilliseconds() - cpu,
          PeakResidentKilobytes());
    }
    return 0;
  }
  if (mode == "words") {
    // A recording and its lesson text with each line's time, given as the second and third
    // arguments: the time until every line's words are found (on workers), all threads' CPU
    // meanwhile and the window's longest stall.
    const std::filesystem::path sound = argc > 2 ? argv[2] : "";
    const std::filesystem::path text = argc > 3 ? argv[3] : "";
    std::filesystem::remove_all(vellumo::qt::CacheFolderPath("envelopes"));  // found afresh
    std::filesystem::create_directories(scratch / "worded");
    std::filesystem::create_symlink(std::filesystem::absolute(sound),
                                    scratch / "worded" / ("Long" + sound.extension().string()));
    std::filesystem::create_symlink(std::filesystem::absolute(text),
                                    scratch / "worded" / "Long.lrc");
    app.PlayWindow().folderView->OpenFolder((scratch / "worded").string());
    app.Core().OnFolderBoxLeftButtonReleased();
    QElapsedTimer finding;
    finding.start();
    const double cpu = CpuMilliseconds();
    ClickLesson(app, 0);
    // The stalls of finding the words, not of opening the lesson (measured on its own).
    QTest::qWait(200);
    vellumo::qt::StallMeter stalls;
    const vellumo::WordsDesk& words = app.Core().Modes().words;
    while ((words.On() || app.Core().state().SubtitleWords.empty()) &&
           finding.elapsed() < 3'600'000) {
      QTest::qWait(20);
    }
    std::printf(
        "words lines=%d worded=%zu wall_ms=%lld cpu_ms=%.0f longest_stall_ms=%lld "
        "peak_rss_kb=%ld\n",
        app.Core().state().LineCount(), app.Core().state().SubtitleWords.size(), finding.elapsed(),
        CpuMilliseconds() - cpu, stalls.LongestMs(), PeakResidentKilobytes());
    return 0;
  }
  if (mode == "answer-again") {
    app.PlayWindow().folderView->OpenFolder(scratch.string());
    app.Core().OnFolderBoxLeftButtonReleased();
    ClickLesson(app, 1);  // Good.mp3
    QTest::qWait(1500);   // playing
    ReportLongestStall(
        "answer-again", [&] { ClickLesson(app, 1); }, 2000);
    return 0;
  }
  if (mode == "answer-failed") {
    app.PlayWindow().folderView->OpenFolder(scratch.string());
    app.Core().OnFolderBoxLeftButtonReleased();
    ClickLesson(app, 0);  // Broken.mp3
    QTest::qWait(1500);   // its failure is known
    ReportLongestStall(
        "answer-failed", [&] { ClickLesson(app, 1); }, 2000);
    return 0;
  }
  if (mode == "pages") {
    const bool scans = argc > 3 && std::string(argv[3]) == "scans";
    // Page n turns at second 2(n - 1): the seven turns fall in the first fifteen seconds.
    std::string text = "[00:00.50]One.\r\n";
    for (int page = 2; page <= 8; ++page) {
      const std::string at =
          "00:" + std::string(page < 6 ? "0" : "") + std::to_string(2 * page - 2);
      text += "\xB7\xAD" + std::to_string(page) + "[" + at + "]" + std::to_string(page) +
              "\xD2\xB3[" + at + ".50]Line " + std::to_string(page) + ".\r\n";
    }
    WriteFile(scratch / "Good.lrc", text);
    const Qt::GlobalColor papers[] = {Qt::white, Qt::lightGray};
    for (int page = 1; page <= 8; ++page) {
      QImage small(620, 877, QImage::Format_RGB32);
      small.fill(papers[page % 2]);
      QPainter(&small).drawText(300, 40, QString::number(page));
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      small.save(&buffer, "JPG", 90);
      WriteFile(scratch / "Good" / (std::to_string(page) + ".jpg"),
                scans ? vellumo::A4Scan(papers[page % 2], page) : bytes.toStdString());
    }
    app.ReadingWindow().window.resize(1000, 700);
    app.PlayWindow().folderView->OpenFolder(scratch.string());
    // From the moment the lesson is open: what the pages cost while it plays.
    app.Core().ListAndOpen("Good.mp3");
    QElapsedTimer playing;
    playing.start();
    const double cpuAtStart = CpuMilliseconds();
    const double guiCpuAtStart = GuiThreadCpuMilliseconds();
    ReportLongestStall(
        scans ? "pages-scans" : "pages-small", [] {}, seconds * 1000);
    Report(scans ? "pages-scans" : "pages-small", playing.elapsed(), cpuAtStart, guiCpuAtStart);
    return 0;
  }
  app.ReadingWindow().window.resize(1000, 700);
  OpenDemoLesson(app);
  if (mode == "modes") {
    QTest::qWait(seconds * 1000);
    const long playing = ResidentKilobytes();
    std::printf("modes playing rss_kb=%ld\n", playing);
    using vellumo::LearnerAction;
    for (const auto& [name, action] : {std::pair{"dictation", LearnerAction::kDictation},
                                       std::pair{"shadowing", LearnerAction::kShadowing},
                                       std::pair{"editor", LearnerAction::kTimingEditor}}) {
      if (argc > 3 && std::string(argv[3]) != name) continue;
      app.Core().OnLearnerAction(action);
      QTest::qWait(seconds * 1000);
      const long on = ResidentKilobytes();
      app.Core().OnLearnerAction(action);  // off again
      QTest::qWait(seconds * 1000);
      std::printf("modes %s on_rss_kb=%ld more_kb=%ld off_rss_kb=%ld\n", name, on, on - playing,
                  ResidentKilobytes());
    }
    return 0;
  }
  ReportPlaying("play", seconds);
  return 0;
}
