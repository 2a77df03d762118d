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

// As a lesson is opened: the pages marked found in one pass, then each one's time. The markers of
// `pages` pages stand at the very end, so every search crosses the whole megabyte.
void BM_PageTurnTimesOfOneMegabyte(benchmark::State& state) {
  std::string text = GeneratedLessonText(0);
  while (text.size() < (1 << 20)) text += GeneratedLessonText(1000);
  const int pages = static_cast<int>(state.range(0));
  for (int page = 2; page <= pages; ++page) {
    text += "\xB7\xAD" + std::to_string(page) + "[0" + std::to_string(page % 10) + ":00]" +
            std::to_string(page) + "\xD2\xB3";
  }
  for (auto _ : state) {
    for (const int page : MarkedPages(text)) {
      auto time = PageTurnTime(text, page);
      benchmark::DoNotOptimize(time);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * pages *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PageTurnTimesOfOneMegabyte)->Arg(8)->Arg(99)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellumo
