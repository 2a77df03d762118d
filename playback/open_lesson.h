// Opening the lesson selected in the list: play its recording, take its page-turn times, put its
// lines on the board, say when it has no lesson text, and show page 1.
#pragma once

#include <string_view>

#include "lesson/play_window_form.h"
#include "lesson/reading_window_form.h"
#include "lesson/shared_state.h"
#include "platform/file_system.h"

namespace vellumo {

inline constexpr const char* kNoLessonTextCaption = "未找到课文";

// Opening a lesson sets every slice of the state afresh. False when the lesson has no lesson text,
// which the caption says.
bool OpenLesson(SharedState& state, PlayWindowForm& play, ReadingWindowForm& reading,
                FileSystem& files, std::string_view coverPicture);

}  // namespace vellumo
