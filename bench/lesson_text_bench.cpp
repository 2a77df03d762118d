// Parsing lesson texts: a 100,000-line lesson, and the page-turn times of a 1 MB text.
#include <benchmark/benchmark.h>

#include <string>

#include "lessontext/lesson_text_file.h"
#include "lessontext/page_turn.h"
#include "lessontext/subtitle_line.h"

namespace vellumo {
namespace {

std::string GeneratedLessonText(int lineCount) {
  std::string text = "[ti:Benchmark]\r\n[ar:Vellumo]\r\n";
  for (int i = 0; i < lineCount; ++i) {
    const int centiseconds = i * 137;
    char tag[32];
    std::snprintf(tag, sizeof tag, "[%02d:%02d.%02d]", centiseconds / 6000 % 100,
                  centiseconds / 100 % 60, centiseconds % 100);
    text += tag;
    text += (i % 2 == 0) ? "Where is the library? It is next to the park.\r\n"
                         // 图书馆在哪里？请翻译。: "翻" without a page marker after it
                         : "\xCD\xBC\xCA\xE9\xB9\xDD\xD4\xDA\xC4\xC4\xC0\xEF\xA3\xBF"
                           "\xC7\xEB\xB7\xAD\xD2\xEB\xA1\xA3\r\n";
  }
  return text;
}

void BM_ParseLessonText(benchmark::State& state) {
  const std::string text = GeneratedLessonText(static_cast<int>(state.range(0)));
  std::size_t lines = 0;
  for (auto _ : state) {
    for (std::string_view line : SplitLessonLines(text)) {
      auto parsed = ParseSubtitleLine(line);
      benchmark::DoNotOptimize(parsed);
      ++lines;
    }
  }
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseLessonText)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PageTurnTimesOfOneMegabyte(benchmark::State& state) {
  // Markers at the very end, so every search crosses the whole megabyte.
  std::string text = GeneratedLessonText(0);
  while (text.size() < (1 << 20)) text += GeneratedLessonText(1000);
  for (int page = 2; page <= 8; ++page) {
    text += "\xB7\xAD" + std::to_string(page) + "[0" + std::to_string(page) + ":00]" +
            std::to_string(page) + "\xD2\xB3";
  }
  for (auto _ : state) {
    for (int page = 2; page <= 8; ++page) {
      auto time = PageTurnTime(text, page);
      benchmark::DoNotOptimize(time);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 7 *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PageTurnTimesOfOneMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellumo
