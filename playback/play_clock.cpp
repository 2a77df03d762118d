#include "playback/play_clock.h"

#include <cmath>
#include <limits>
#include <optional>

#include "board/subtitle_scroller.h"
#include "reading/page_navigation.h"

namespace vellumo {
namespace {

// Whole seconds of a position, truncated toward zero; a position no player gives counts as 0.
std::int32_t WholeSeconds(double position) {
  if (!(position >= 0.0)) return 0;
  if (position >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(std::trunc(position));
}

}  // namespace

bool PlayClockTick(SharedState& state, PlayWindowForm& play, ReadingWindowForm& reading,
                   FileSystem& files, double positionSeconds, bool followLines) {
  state.CurrentMedia.Store(play.player.currentMedia());
  if (state.CurrentMedia.IsEmpty() || state.PlayerControls.IsEmpty()) return false;
  const std::int32_t before = state.PlayPositionSeconds;
  state.PlayPositionSeconds = WholeSeconds(positionSeconds);
  const bool jumped =
      state.PlayPositionSeconds < before || state.PlayPositionSeconds > std::int64_t{before} + 1;
  if (followLines) {
    SyncSubtitles(state, state, reading.board, reading.lineTimer, state.PlayPositionSeconds);
  }

  const std::string clock = ClockText(state.PlayPositionSeconds);
  play.clockLabel.setCaption(clock);
  play.window.setCaption(kTitle + clock);

  if (jumped) return true;
  // Every tick of a marked second turns to its page (back from one turned by hand, too); the
  // page already shown is not read and shown again: a scanned page is megabytes.
  std::optional<int> turnTo;
  for (int page = kFirstMarkedPage; page <= kLastMarkedPage; ++page) {
    if (clock == state.PageTurnTime(page)) turnTo = page;
  }
  if (turnTo && *turnTo != state.ShownPage) {
    SetShownPage(state, reading, *turnTo);
    ShowPagePicture(state, play, reading, files);
  }
  return false;
}

}  // namespace vellumo
