/*
 * Builds a lesson's names and paths by text alone, without touching the disk. Apart from
 * RecordingPath, which keeps the entry whole, the builders cut the entry to its stem with
 * LessonName and add their own ending; for a full path, Join puts the folder in front.
 */
#include "lesson/lesson_paths.h"

#include <array>

#include "platform/ascii_case.h"

namespace vellumo {
namespace {

constexpr std::size_t kExtensionLength = 4;  // ".mp3"

constexpr std::array<std::string_view, 8> kRecordingExtensions = {".mp3",  ".m4a", ".aac",  ".ogg",
                                                                  ".opus", ".wav", ".flac", ".wma"};

// The recording extension `name` ends in, or an empty view.
std::string_view RecordingExtensionOf(std::string_view name) {
  return EndingIgnoringAsciiCase(name, kRecordingExtensions);
}

std::string Join(std::string_view folder, std::string_view name) {
  std::string path(folder);
  path += '\\';
  path += name;
  return path;
}

}  // namespace

bool IsRecordingName(std::string_view name) {
  return !RecordingExtensionOf(name).empty();
}

std::string LessonName(std::string_view entry) {
  const std::size_t extension = RecordingExtensionOf(entry).size();
  // The known extensions differ in length: "Unit3.opus" must lose five bytes to give "Unit3",
  // where a fixed four would leave "Unit3.".
  const std::size_t dropped = extension != 0 ? extension : kExtensionLength;
  // The unsigned subtraction would wrap on a short entry, so "abc", with fewer bytes than the four
  // to drop, gives an empty name.
  return std::string(entry.substr(0, entry.size() >= dropped ? entry.size() - dropped : 0));
}

std::string RecordingPath(std::string_view folder, std::string_view entry) {
  return Join(folder, entry);
}

std::string LessonTextName(std::string_view entry) {
  return LessonName(entry) + ".lrc";
}

std::string LessonTextPath(std::string_view folder, std::string_view entry) {
  return Join(folder, LessonTextName(entry));
}

std::string PlainTextPath(std::string_view folder, std::string_view entry) {
  return Join(folder, LessonName(entry)) + ".txt";
}

std::vector<std::string> LessonTextPaths(std::string_view folder, std::string_view entry) {
  const std::string lesson = Join(folder, LessonName(entry));
  return {lesson + ".lrc", lesson + ".srt", lesson + ".vtt"};
}

LessonTextForm LessonTextFormOf(std::string_view path) {
  static constexpr std::array<std::string_view, 2> kCueExtensions = {".srt", ".vtt"};
  // A name with neither ending, even one without an extension, counts as time tags; "Unit3.SRT"
  // still gives cues.
  return EndingIgnoringAsciiCase(path, kCueExtensions).empty() ? LessonTextForm::kTimeTags
                                                               : LessonTextForm::kCues;
}

std::string PagePicturePath(std::string_view folder, std::string_view entry,
                            std::string_view pictureName) {
  return Join(folder, LessonName(entry)) + "/" + std::string(pictureName);
}

std::string PageFolderPattern(std::string_view folder, std::string_view entry) {
  return PagePicturePath(folder, entry, "*");
}

}  // namespace vellumo
