// The subtitle lines as the board holds them: one caption object and one board id per line, in
// the order of the lesson's timeline, and which of them is current.
#pragma once

#include <cstdint>

#include "lesson/animation_board.h"
#include "platform/one_based_list.h"

namespace vellumo {

struct BoardLines {
  // Parallel to the timeline's `SubtitleTimes`: element i of each belongs to line i.
  OneBasedList<ObjectUnit> SubtitleObjects;
  OneBasedList<std::int32_t> SubtitleBoardIds;
  std::int32_t CurrentLineIndex = 0;   // highlighted and centred
  std::int32_t PendingLineStep = 0;    // waiting for the line timer
  std::int32_t PointedSubtitleId = 0;  // the board id the board last pointed at
  std::int32_t SubtitleLineGap = 0;    // pixels between two lines
};

}  // namespace vellumo
