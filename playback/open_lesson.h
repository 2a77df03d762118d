// Opening the lesson selected in the list: play its recording, take its page-turn times, put its
// lines on the board, say when it has no lesson text, and show page 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lesson/play_window_form.h"
#include "lesson/reading_window_form.h"
#include "lesson/shared_state.h"
#include "lessontext/lesson_text_decoding.h"
#include "lessontext/subtitle_cues.h"
#include "platform/file_system.h"

namespace vellumo {

inline constexpr const char* kNoLessonTextCaption = "未找到课文";
inline constexpr const char* kUnreadableLessonTextCaption = "课文无法读取：";

// Opening a lesson sets every slice of the state afresh. Returns the notice the caption shows
// when the lesson has no lesson text or it cannot be read (and why), empty when it was read. A
// text without a byte-order mark is read in `encoding`.
std::string OpenLesson(SharedState& state, PlayWindowForm& play, ReadingWindowForm& reading,
                       FileSystem& files, std::string_view coverPicture,
                       TextEncoding encoding = TextEncoding::kAutomatic);

// The lesson text file of lesson `entry` in `folder` that opening it reads: its .lrc, or else its
// first subtitle file; nullopt when it has none.
std::optional<std::string> FoundLessonTextPath(FileSystem& files, std::string_view folder,
                                               std::string_view entry);

// Puts `lessonText` (decoded; nullopt for none) on the board and takes its page-turn times.
void ShowLessonText(SharedState& state, ReadingWindowForm& reading,
                    const std::optional<std::string>& lessonText, LessonTextForm form);

// Reads the selected lesson's text again, its lines and page-turn times, in `encoding` (a choice
// the learner made for it); the recording and the page shown stay. Returns the caption's notice as
// `OpenLesson` does.
std::string LoadLessonText(SharedState& state, const PlayWindowForm& play,
                           ReadingWindowForm& reading, FileSystem& files, TextEncoding encoding);

}  // namespace vellumo
