// Parsing lesson texts: a 100,000-line lesson, and the page-turn times of a 1 MB text.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/generated_lesson.h"
#include "lessontext/lesson_text_file.h"
#include "lessontext/page_turn.h"
#include "lessontext/subtitle_line.h"

namespace vellumo {
namespace {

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
