// Whole-program measurements on the real windows, off screen:
//   vellumo_whole_bench startup        start-up until both windows are shown
//   vellumo_whole_bench bare           a bare Qt Widgets window, the same way, for comparison
//   vellumo_whole_bench play SECONDS   open the demo lesson and play it
//   vellumo_whole_bench qtplayer SECONDS   play the demo recording on a bare QMediaPlayer
// Each prints one line: mode, wall milliseconds, CPU milliseconds, peak resident kilobytes.
#include <sys/resource.h>

#include <QApplication>
#include <QAudioOutput>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "qt/vellumo_app.h"

namespace {

long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

double CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Milliseconds since `launchedNs` (CLOCK_REALTIME nanoseconds), which the script takes just
// before starting the process: process start, loading and linking count too.
long long MillisecondsSinceLaunch(const char* launchedNs) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long nowNs = now.tv_sec * 1000000000LL + now.tv_nsec;
  return (nowNs - std::stoll(launchedNs)) / 1000000;
}

// CPU time of the calling thread alone: the GUI thread, where all of the program's own work runs.
double GuiThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void Report(const char* mode, long long wallMs, double cpuAtStart, double guiCpuAtStart = 0.0) {
  std::printf("%s wall_ms=%lld cpu_ms=%.1f gui_cpu_ms=%.1f peak_rss_kb=%ld\n", mode, wallMs,
              CpuMilliseconds() - cpuAtStart, GuiThreadCpuMilliseconds() - guiCpuAtStart,
              PeakResidentKilobytes());
}

long long StartUpMilliseconds(const QElapsedTimer& sinceMain) {
  const char* launched = std::getenv("VELLUMO_BENCH_LAUNCHED_NS");
  return launched != nullptr ? MillisecondsSinceLaunch(launched) : sinceMain.elapsed();
}

// Runs the event loop as the program does, without the polling of QTest::qWait, and reports the
// CPU time it took.
void ReportPlaying(const char* mode, int seconds) {
  QElapsedTimer playing;
  playing.start();
  const double cpuAtStart = CpuMilliseconds();
  const double guiCpuAtStart = GuiThreadCpuMilliseconds();
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  Report(mode, playing.elapsed(), cpuAtStart, guiCpuAtStart);
}

void OpenDemoLesson(vellumo::qt::VellumoApp& app) {
  auto& play = app.PlayWindow();
  QTest::mouseClick(play.folderView->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
  play.lessonList->setCurrentRow(0);
}

}  // namespace

int main(int argc, char* argv[]) {
  QElapsedTimer wall;
  wall.start();
  const std::string mode = argc > 1 ? argv[1] : "startup";
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  if (mode == "bare") {
    QWidget window;
    window.resize(321, 460);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    Report("bare", StartUpMilliseconds(wall), 0.0);
    return 0;
  }

  const int seconds = argc > 2 ? std::stoi(argv[2]) : 30;
  if (mode == "qtplayer") {
    QMediaPlayer player;
    QAudioOutput audio;
    player.setAudioOutput(&audio);
    player.setSource(
        QUrl::fromLocalFile(QStringLiteral(VELLUMO_SOURCE_SAMPLES "/demo/At the Library.mp3")));
    player.play();
    ReportPlaying("qtplayer", seconds);
    return 0;
  }

  vellumo::qt::VellumoApp app(QStringLiteral(VELLUMO_SOURCE_SAMPLES "/demo"));
  app.Start();
  if (!QTest::qWaitForWindowExposed(&app.PlayWindow().window) ||
      !QTest::qWaitForWindowExposed(&app.FunctionWindow().window)) {
    return 1;
  }
  if (mode == "startup") {
    Report("startup", StartUpMilliseconds(wall), 0.0);
    return 0;
  }
  app.FunctionWindow().window.resize(1000, 700);
  OpenDemoLesson(app);
  ReportPlaying("play", seconds);
  return 0;
}
