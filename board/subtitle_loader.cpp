#include "board/subtitle_loader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/subtitle_scroller.h"
#include "lessontext/lesson_text_file.h"
#include "lessontext/subtitle_line.h"
#include "platform/text_codec.h"

namespace vellumo {
namespace {

// After loading, the current line moves from line 1 to line 3.
constexpr std::int32_t kFirstStep = 2;

void ClearBoard(SharedState& state, AnimationBoard& board) {
  for (std::int32_t id : state.SubtitleBoardIds) board.removeObject(id);
  state.SubtitleBoardIds.Clear();
  state.SubtitleObjects.Clear();
  state.SubtitleTimes.Clear();
}

void ReadLines(SharedState& state, std::string_view lessonText) {
  std::string headerValue;
  std::string caption;
  const std::vector<std::string_view> lines = SplitLessonLines(lessonText);
  const auto most = static_cast<std::int32_t>(
      std::min<std::size_t>(lines.size(), std::numeric_limits<std::int32_t>::max()));
  state.SubtitleTimes.Reserve(most);
  state.SubtitleObjects.Reserve(most);
  for (std::string_view line : lines) {
    const std::optional<SubtitleLineView> parsed = ParseSubtitleLine(line, headerValue);
    if (!parsed) continue;
    state.SubtitleTimes.Append(parsed->startMs);
    Gb18030ToUtf8(parsed->text, caption);
    state.SubtitleObjects.Append(ObjectUnit{caption});
  }
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void PlaceLines(SharedState& state, AnimationBoard& board) {
  const Rect area = board.rect();
  state.SubtitleBoardIds.Reserve(state.SubtitleObjects.size());
  for (std::int32_t i = 1; i <= state.SubtitleObjects.size(); ++i) {
    ObjectUnit& unit = state.SubtitleObjects[i];
    unit.width = board.measureObjectWidth(unit);
    unit.height = board.measureObjectHeight(unit);
    const auto left = static_cast<int>(std::trunc(area.width / 2.0 - unit.width / 2.0));
    const int top =
        i == 1 ? static_cast<int>(std::trunc(area.height / 2.0))
               : ClampToInt(std::int64_t{board.getObjectTop(state.SubtitleBoardIds[i - 1])} +
                            state.SubtitleObjects[i - 1].height + state.SubtitleLineGap);
    state.SubtitleBoardIds.Append(board.addObject(unit, left, top));
  }
}

}  // namespace

void LoadSubtitles(SharedState& state, AnimationBoard& board,
                   const std::optional<std::string>& lessonText) {
  ClearBoard(state, board);
  if (lessonText) ReadLines(state, *lessonText);
  PlaceLines(state, board);
  state.CurrentLineIndex = 1;
  StepSubtitleBoard(state, board, kFirstStep);
}

}  // namespace vellumo
