// The program-wide state every handler of both windows shares. It lives from start-up to the exit
// clean-up; all handlers run on the one GUI thread, so nothing here is locked.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/animation_board.h"
#include "lessontext/page_turn.h"
#include "platform/one_based_list.h"
#include "playback/media_player.h"
#include "playback/player_reference.h"

namespace vellumo {

struct SharedState {
  PlayerReference<TransportControls> PlayerControls;
  PlayerReference<MediaItem> CurrentMedia;
  std::int32_t PlayPositionSeconds = 0;
  // The mm:ss times at which pages 2..8 begin; empty for a page without a marker.
  std::array<std::string, kLastMarkedPage - kFirstMarkedPage + 1> PageTurnTimes;
  // Three parallel lists, one element per subtitle line in file order.
  OneBasedList<std::int32_t> SubtitleTimes;
  OneBasedList<ObjectUnit> SubtitleObjects;
  OneBasedList<std::int32_t> SubtitleBoardIds;
  // The lines by the second they start in (file order within a second), for finding the lines
  // of a second quickly; empty when the start times never go down in file order, as in every
  // lesson made by hand, and the lines themselves are in that order.
  std::vector<std::int32_t> SubtitleLinesBySecond;
  std::int32_t CurrentLineIndex = 0;
  std::int32_t PendingLineStep = 0;
  std::int32_t PointedSubtitleId = 0;
  std::int32_t SubtitleLineGap = 0;
  std::string FoundFileName;
  std::string LessonTextName;
  std::int32_t LessonTextFile = 0;
  // Lines that came from the lesson text's header (its title and the like), by line number.
  std::vector<bool> SubtitleHeaders;
  // Lines the learner's choice of languages hides, by line number; empty when every line shows.
  // A hidden line that becomes current shows the nearest shown line instead: the one before it, or
  // the one after when `HiddenLinesShowLater`.
  std::vector<bool> SubtitleHidden;
  bool HiddenLinesShowLater = false;

  bool IsHidden(std::int32_t line) const {
    return line >= 0 && static_cast<std::size_t>(line) < SubtitleHidden.size() &&
           SubtitleHidden[line];
  }

  std::string& PageTurnTime(int page) { return PageTurnTimes.at(page - kFirstMarkedPage); }
};

}  // namespace vellumo
