#include "playback/open_lesson.h"

#include "board/subtitle_loader.h"
#include "lesson/lesson_paths.h"
#include "lessontext/lesson_text_file.h"
#include "lessontext/page_turn.h"
#include "lessontext/time_offset.h"
#include "playback/play_pause.h"
#include "reading/page_navigation.h"

namespace vellumo {

namespace {

// The pages the recording turns to, from their times.
std::vector<int> PagesWithTurnTimes(const LessonPages& pages) {
  std::vector<int> marked;
  for (int page = kFirstMarkedPage; page <= kLastMarkedPage; ++page) {
    if (!pages.PageTurnTime(page).empty()) marked.push_back(page);
  }
  return marked;
}

}  // namespace

std::optional<std::string> FoundLessonTextPath(FileSystem& files, std::string_view folder,
                                               std::string_view entry) {
  // The .lrc, or else the first subtitle file there is.
  for (const std::string& path : LessonTextPaths(folder, entry)) {
    if (files.CanOpenForReading(path)) return path;
  }
  return std::nullopt;
}

void ShowLessonText(SharedState& state, ReadingWindowForm& reading,
                    const std::optional<std::string>& lessonText, LessonTextForm form) {
  const std::string_view text = lessonText ? std::string_view(*lessonText) : std::string_view();
  const std::int32_t offsetMs = TimeOffsetMs(text);
  for (std::string& time : state.PageTurnTimes) time.clear();
  for (const int page : MarkedPages(text)) {
    state.PageTurnTime(page) = PageTurnTimeWithOffset(PageTurnTime(text, page), offsetMs);
  }
  LoadSubtitles(state, state, reading.board, lessonText, form);
}

std::string LoadLessonText(SharedState& state, const PlayWindowForm& play,
                           ReadingWindowForm& reading, FileSystem& files, TextEncoding encoding) {
  const std::string entry = play.lessonList.selectedText();
  const std::string folder = play.folderBox.folder();
  const std::optional<std::string> found = FoundLessonTextPath(files, folder, entry);
  const std::string textPath = found.value_or(LessonTextPath(folder, entry));
  // Read once: the page-turn markers and the subtitle lines come from the same text.
  const FileRead text = ReadLessonText(files, textPath, encoding);
  ShowLessonText(state, reading, text.bytes, LessonTextFormOf(textPath));
  std::string notice;
  if (!found) {
    notice = kNoLessonTextCaption;
  } else if (!text.bytes) {
    notice = std::string(kUnreadableLessonTextCaption) + ReadFailureText(text.failure);
  }
  if (!notice.empty()) reading.window.setCaption(notice);
  return notice;
}

std::string OpenLesson(SharedState& state, PlayWindowForm& play, ReadingWindowForm& reading,
                       FileSystem& files, std::string_view coverPicture, TextEncoding encoding) {
  // It plays, as a lesson chosen does, and the captions say so whatever they said before.
  play.player.openRecording(RecordingPath(play.folderBox.folder(), play.lessonList.selectedText()));
  ShowPlayState(state, play, reading, PlayState::kPlaying);
  if (!state.PlayerControls.IsEmpty()) state.PlayerControls->play();

  std::string notice = LoadLessonText(state, play, reading, files, encoding);
  FindPagePictures(state, play, files);
  ShowPage(state, play, reading, files, kFirstPageNumber, coverPicture);
  // The pages the recording turns to are decoded ahead too.
  PreparePages(state, play, reading, PagesWithTurnTimes(state));
  return notice;
}

}  // namespace vellumo
