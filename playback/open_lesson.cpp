#include "playback/open_lesson.h"

#include "board/subtitle_loader.h"
#include "lesson/lesson_paths.h"
#include "lessontext/lesson_text_file.h"
#include "lessontext/page_turn.h"
#include "reading/page_navigation.h"

namespace vellumo {

void OpenLesson(SharedState& state, PlayWindowForm& play, ReadingWindowForm& reading,
                FileSystem& files, std::string_view coverPicture) {
  const std::string entry = play.lessonList.selectedText();
  const std::string folder = play.folderBox.folder();

  play.player.openRecording(RecordingPath(folder, entry));
  if (!state.PlayerControls.IsEmpty()) state.PlayerControls->play();

  const std::string textPath = LessonTextPath(folder, entry);
  // Read once: the page-turn markers and the subtitle lines come from the same text.
  const std::optional<std::string> lessonText = ReadLessonText(files, textPath);
  const std::string_view text = lessonText ? std::string_view(*lessonText) : std::string_view();
  for (int page = kFirstMarkedPage; page <= kLastMarkedPage; ++page) {
    state.PageTurnTime(page) = PageTurnTime(text, page);
  }
  LoadSubtitles(state, state, reading.board, lessonText);

  if (!files.CanOpenForReading(textPath)) reading.window.setCaption(kNoLessonTextCaption);

  SetShownPage(state, reading, kFirstPageNumber);
  const std::string firstPage = CurrentPagePicturePath(play, kFirstPageNumber);
  ShowPictureFile(reading.pagePicture, files, firstPage);
  if (!files.FileExists(firstPage)) reading.pagePicture.showPicture(std::string(coverPicture));

  // The pages the recording turns to, and those a reader may turn to from page 1.
  std::vector<int> ahead = NeighbourPages(kFirstPageNumber);
  for (int page = kFirstMarkedPage; page <= kLastMarkedPage; ++page) {
    if (!state.PageTurnTime(page).empty()) ahead.push_back(page);
  }
  PreparePages(play, reading, ahead);
}

}  // namespace vellumo
