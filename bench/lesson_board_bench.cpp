// The board under a large lesson: opening 10,000 lines (parse, measure, place), one step of the
// current line over them, and one glide tick with all of them gliding.
#include <benchmark/benchmark.h>

#include <string>

#include "board/board_model.h"
#include "board/subtitle_loader.h"
#include "board/subtitle_scroller.h"

namespace vellumo {
namespace {

class BytesMeasure : public CaptionMeasure {
 public:
  int CaptionWidth(std::string_view caption) override {
    return static_cast<int>(caption.size()) * 7;
  }
  int CaptionHeight(std::string_view) override { return 16; }
};

std::string LessonText(int lines) {
  std::string text = "[ti:Benchmark]\r\n[ar:Vellumo]\r\n";
  for (int i = 0; i < lines - 2; ++i) {
    const int cs = i * 150;
    char tag[32];
    std::snprintf(tag, sizeof tag, "[%02d:%02d.%02d]", cs / 6000 % 100, cs / 100 % 60, cs % 100);
    text += tag;
    text += i % 2 ? "\xCE\xD2\xC3\xC7\xC4\xDC\xBD\xE8\xBC\xB8\xB1\xBE\xCA\xE9\xA3\xBF\r\n"
                  : "How many books can we borrow?\r\n";
  }
  return text;
}

struct Board {
  BytesMeasure measure;
  BoardModel board{measure};
  SharedState state;
  Board() {
    board.setRect({400, 0, 400, 700});
    state.SubtitleLineGap = 20;
  }
};

void BM_OpenTenThousandLineLesson(benchmark::State& run) {
  const std::optional<std::string> text = LessonText(10000);
  Board b;
  for (auto _ : run) LoadSubtitles(b.state, b.board, text);
  run.counters["lines"] = static_cast<double>(b.state.SubtitleBoardIds.size());
}
BENCHMARK(BM_OpenTenThousandLineLesson)->Unit(benchmark::kMillisecond);

void BM_StepOverTenThousandLines(benchmark::State& run) {
  Board b;
  LoadSubtitles(b.state, b.board, LessonText(10000));
  std::int32_t step = 1;
  for (auto _ : run) {
    step = b.state.CurrentLineIndex >= 9000 ? -8000 : 1;
    StepSubtitleBoard(b.state, b.board, step);
  }
}
BENCHMARK(BM_StepOverTenThousandLines)->Unit(benchmark::kMicrosecond);

void BM_GlideTickOverTenThousandObjects(benchmark::State& run) {
  Board b;
  LoadSubtitles(b.state, b.board, LessonText(10000));
  for (auto _ : run) {
    run.PauseTiming();
    for (std::int32_t id : b.state.SubtitleBoardIds) b.board.glideObject(id, 3, 3000, -3000);
    run.ResumeTiming();
    b.board.Tick();
  }
}
BENCHMARK(BM_GlideTickOverTenThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellumo
