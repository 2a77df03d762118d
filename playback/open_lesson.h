// Opening the lesson selected in the list: play its recording, take its page-turn times, put its
// lines on the board, say when it has no lesson text, and show page 1.
#pragma once

#include <string_view>

#include "app/play_window_form.h"
#include "app/shared_state.h"
#include "platform/file_system.h"
#include "reading/function_window_form.h"

namespace vellumo {

inline constexpr const char* kNoLessonTextCaption = "未找到课文";

void OpenLesson(SharedState& state, PlayWindowForm& play, FunctionWindowForm& reading,
                FileSystem& files, std::string_view coverPicture);

}  // namespace vellumo
