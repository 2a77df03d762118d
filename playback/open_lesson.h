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

// Opening a lesson sets every slice of the state afresh. False when the lesson has no lesson text,
// which the caption says. A text without a byte-order mark is read in `encoding`.
bool OpenLesson(SharedState& state, PlayWindowForm& play, ReadingWindowForm& reading,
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
// the learner made for it); the recording and the page shown stay. False, and the caption says so,
// when the lesson has no lesson text.
bool LoadLessonText(SharedState& state, const PlayWindowForm& play, ReadingWindowForm& reading,
                    FileSystem& files, TextEncoding encoding);

}  // namespace vellumo
