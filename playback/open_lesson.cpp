#include "playback/open_lesson.h"

#include "board/subtitle_loader.h"
#include "lessontext/lesson_text_file.h"
#include "lessontext/page_turn.h"
#include "playback/lesson_paths.h"
#include "reading/page_navigation.h"

namespace vellumo {

void OpenLesson(SharedState& state, PlayWindowForm& play, FunctionWindowForm& reading,
                FileSystem& files, std::string_view coverPicture) {
  const std::string entry = play.lessonList.selectedText();
  const std::string folder = play.folderBox.folder();

  play.player.setURL(RecordingPath(folder, entry));
  if (!state.PlayerControls.IsEmpty()) state.PlayerControls->play();

  state.LessonTextName = LessonTextName(entry);
  const std::string textPath = LessonTextPath(folder, entry);
  // Read once: the page-turn markers and the subtitle lines come from the same text.
  const std::optional<std::string> lessonText = ReadLessonText(files, textPath);
  const std::string_view text = lessonText ? std::string_view(*lessonText) : std::string_view();
  for (int page = kFirstMarkedPage; page <= kLastMarkedPage; ++page) {
    state.PageTurnTime(page) = PageTurnTime(text, page);
  }
  LoadSubtitles(state, reading.board, lessonText);

  const bool canOpen = files.CanOpenForReading(textPath);
  state.LessonTextFile = canOpen ? 1 : 0;
  if (!canOpen) reading.window.setCaption(kNoLessonTextCaption);

  reading.pageCounter.setCaption(function_window::kFirstPage);
  const std::string firstPage = PagePicturePath(folder, entry, function_window::kFirstPage);
  ShowPictureFile(reading.pagePicture, files, firstPage);
  if (!files.FileExists(firstPage)) reading.pagePicture.showPicture(std::string(coverPicture));

  // The pages the recording turns to, and those a reader may turn to from page 1.
  std::vector<std::string> ahead = NeighbourPages(function_window::kFirstPage);
  for (int page = kFirstMarkedPage; page <= kLastMarkedPage; ++page) {
    if (!state.PageTurnTime(page).empty()) ahead.push_back(std::to_string(page));
  }
  PreparePages(play, reading, ahead);
}

}  // namespace vellumo
