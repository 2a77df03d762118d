// Putting a lesson's subtitle lines on the board: one caption object per line, stacked from the
// board's middle downwards in file order, then line 3 made current.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/shared_state.h"
#include "board/animation_board.h"
#include "platform/file_system.h"

namespace vellumo {

// Loads the lesson text file at `path`; a file that cannot be read gives no lines.
void LoadSubtitles(SharedState& state, AnimationBoard& board, FileSystem& files,
                   std::string_view path);

// The same, for a lesson text already read and decoded (nullopt: the file could not be read).
void LoadSubtitlesFromText(SharedState& state, AnimationBoard& board,
                           const std::optional<std::string>& lessonText);

}  // namespace vellumo
