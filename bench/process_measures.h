// What the benchmark programs measure of their own process: wall time since launch, CPU time (all
// threads, and the GUI thread alone) and peak resident memory; one line per measurement.
#pragma once

#include <sys/resource.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// A figure of /proc/self/status in kilobytes, -1 where there is none.
inline long StatusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

inline long PeakResidentKilobytes() {
  return StatusKilobytes("VmHWM");
}

inline long ResidentKilobytes() {
  return StatusKilobytes("VmRSS");
}

inline double CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Milliseconds since `launchedNs` (CLOCK_REALTIME nanoseconds), which the script takes just
// before starting the process: process start, loading and linking count too.
inline long long MillisecondsSinceLaunch(const char* launchedNs) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long nowNs = now.tv_sec * 1000000000LL + now.tv_nsec;
  return (nowNs - std::stoll(launchedNs)) / 1000000;
}

// CPU time of the calling thread alone: the GUI thread, where all of the program's own work runs.
inline double GuiThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

inline void Report(const char* mode, long long wallMs, double cpuAtStart,
                   double guiCpuAtStart = 0.0) {
  std::printf("%s wall_ms=%lld cpu_ms=%.1f gui_cpu_ms=%.1f peak_rss_kb=%ld\n", mode, wallMs,
              CpuMilliseconds() - cpuAtStart, GuiThreadCpuMilliseconds() - guiCpuAtStart,
              PeakResidentKilobytes());
}

inline long long StartUpMilliseconds(const QElapsedTimer& sinceMain) {
  const char* launched = std::getenv("VELLUMO_BENCH_LAUNCHED_NS");
  return launched != nullptr ? MillisecondsSinceLaunch(launched) : sinceMain.elapsed();
}

// Runs the event loop as the program does, without the polling of QTest::qWait, and reports the
// CPU time it took.
inline void ReportPlaying(const char* mode, int seconds) {
  QElapsedTimer playing;
  playing.start();
  const double cpuAtStart = CpuMilliseconds();
  const double guiCpuAtStart = GuiThreadCpuMilliseconds();
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  Report(mode, playing.elapsed(), cpuAtStart, guiCpuAtStart);
}

}  // namespace
