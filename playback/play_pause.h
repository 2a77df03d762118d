// Pausing and resuming by the play state text alone, from either window's play/pause button.
#pragma once

#include "app/play_window_form.h"
#include "app/shared_state.h"
#include "reading/function_window_form.h"

namespace vellumo {

inline constexpr const char* kClickToPlay = "点击播放";
inline constexpr const char* kClickToPause = "点击暂停";

void TogglePlayPause(SharedState& state, PlayWindowForm& play, FunctionWindowForm& reading);

}  // namespace vellumo
