// How a lesson's files are named: all built by plain joining from the current folder and the
// selected lesson list entry, exactly as a Windows path text ("D:\Book1" + "\" + "Unit3.mp3").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lessontext/subtitle_cues.h"

namespace vellumo {

// Whether a file name is a recording a lesson can be made of: .mp3, .m4a, .aac, .ogg, .opus,
// .wav, .flac or .wma, in any case.
bool IsRecordingName(std::string_view name);
// The entry without its recording's extension: "Unit3.mp3" gives "Unit3", "第一课.flac" gives
// "第一课"; any other entry loses its last four bytes.
std::string LessonName(std::string_view entry);
std::string RecordingPath(std::string_view folder, std::string_view entry);
std::string LessonTextName(std::string_view entry);
std::string LessonTextPath(std::string_view folder, std::string_view entry);
// The lesson texts a recording may have, in the order they are looked for: its ".lrc", then its
// SubRip ".srt" and WebVTT ".vtt" subtitles.
std::vector<std::string> LessonTextPaths(std::string_view folder, std::string_view entry);
// A text of the lesson's sentences without times, one a line ("Unit3.txt"), to be put on the
// recording.
std::string PlainTextPath(std::string_view folder, std::string_view entry);
// How the lesson text at `path` gives its times, by its name.
LessonTextForm LessonTextFormOf(std::string_view path);
// A picture in the lesson's page folder: folder "\" lesson name "/" its name ("1.jpg").
std::string PagePicturePath(std::string_view folder, std::string_view entry,
                            std::string_view pictureName);
// The search for every file in the lesson's page folder.
std::string PageFolderPattern(std::string_view folder, std::string_view entry);

}  // namespace vellumo
