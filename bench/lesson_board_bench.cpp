// The board under a large lesson: opening 10,000 lines (parse, measure, place), one step of the
// current line over them, and one glide tick with all of them gliding.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/generated_lesson.h"
#include "board/board_model.h"
#include "board/subtitle_loader.h"
#include "board/subtitle_scroller.h"
#include "lesson/shared_state.h"

namespace vellumo {
namespace {

// Times the board model without a window or fonts, since caption sizes come from plain arithmetic
// here. Each benchmark builds its own Board, and LoadSubtitles must fill its model and state
// before lines can be stepped or glided.
class BytesMeasure : public CaptionMeasure {
 public:
  int CaptionWidth(std::string_view caption) override {
    // Counts bytes, not characters: a 10-byte caption is 70 wide.
    return static_cast<int>(caption.size()) * 7;
  }
  int CaptionHeight(std::string_view) override { return 16; }
  void SetPixelSize(int) override {}
};

struct Board {
  BytesMeasure measure;
  // Must stay below measure, because members are initialised in declaration order.
  BoardModel board{measure};
  SharedState state;
  Board() {
    board.setRect({400, 0, 400, 700});
    state.SubtitleLineGap = 20;
  }
};

void BM_OpenTenThousandLineLesson(benchmark::State& run) {
  const std::optional<std::string> text = GeneratedLessonText(10000);
  Board b;
  // The text is generated before the loop and stays untimed; later passes load over an already
  // filled board.
  for (auto _ : run) LoadSubtitles(b.state, b.state, b.board, text);
  run.counters["lines"] = static_cast<double>(b.state.SubtitleBoardIds.size());
}
BENCHMARK(BM_OpenTenThousandLineLesson)->Unit(benchmark::kMillisecond);

void BM_StepOverTenThousandLines(benchmark::State& run) {
  Board b;
  LoadSubtitles(b.state, b.state, b.board, GeneratedLessonText(10000));
  std::int32_t step = 1;
  for (auto _ : run) {
    // Jumps back near the end, from 9000 to 1000, so long runs still have lines to step to.
    step = b.state.CurrentLineIndex >= 9000 ? -8000 : 1;
    StepSubtitleBoard(b.state, b.state, b.board, step);
  }
}
BENCHMARK(BM_StepOverTenThousandLines)->Unit(benchmark::kMicrosecond);

void BM_GlideTickOverTenThousandObjects(benchmark::State& run) {
  Board b;
  LoadSubtitles(b.state, b.state, b.board, GeneratedLessonText(10000));
  for (auto _ : run) {
    run.PauseTiming();
    // Glides are restarted outside the timing, so each measured Tick finds all objects gliding.
    for (std::int32_t id : b.state.SubtitleBoardIds) b.board.glideObject(id, 3, 3000, -3000);
    run.ResumeTiming();
    b.board.Tick();
  }
}
BENCHMARK(BM_GlideTickOverTenThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellumo
