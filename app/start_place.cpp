/*
 * Turns the command-line arguments into the folder and recording to start with, and afterwards
 * fills in the remembered place when they named none. Options are peeled off one at a time: the
 * function erases one from its copy of the list and calls itself on the rest, so the path is
 * judged last. An argument that cannot be used leaves the default folder and a message in
 * `problem`.
 */
#include "app/start_place.h"

#include <algorithm>
#include <filesystem>

#include "lesson/lesson_paths.h"
#include "platform/host_path.h"

namespace vellumo {
namespace fs = std::filesystem;

namespace {

// The lesson a file opens: a recording itself; a lesson text (an .lrc, as "Open with" gives it)
// the recording of the same name beside it, or none.
std::string RecordingOfFile(const fs::path& file) {
  const std::string name = BytesFromHostPath(file.filename());
  if (IsRecordingName(name)) return name;
  std::error_code error;
  const std::string lesson = BytesFromHostPath(file.stem());
  // A folder that cannot be opened gives an empty listing here, so the answer is no recording. Of
  // two recordings with the same stem, the first one the system lists wins.
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
    const std::string other = BytesFromHostPath(entry.path().filename());
    if (IsRecordingName(other) && LessonName(other) == lesson) return other;
  }
  return {};
}

}  // namespace

StartPlace StartPlaceFromArguments(const std::vector<std::string>& given,
                                   const std::string& defaultFolder) {
  std::vector<std::string> arguments = given;
  const auto fresh = std::find(arguments.begin(), arguments.end(), "--fresh");
  if (fresh != arguments.end()) {
    arguments.erase(fresh);
    StartPlace place = StartPlaceFromArguments(arguments, defaultFolder);
    place.fresh = true;
    return place;
  }
  const auto microphone = std::find(arguments.begin(), arguments.end(), "--microphone");
  if (microphone != arguments.end()) {
    if (microphone + 1 == arguments.end()) {
      return {defaultFolder, {}, false, "vellumo: --microphone needs a sound file"};
    }
    // Copied before the erase, which invalidates the iterator.
    const std::string file = *(microphone + 1);
    arguments.erase(microphone, microphone + 2);
    StartPlace place = StartPlaceFromArguments(arguments, defaultFolder);
    place.microphoneFile = file;
    return place;
  }
  if (arguments.empty()) return {defaultFolder, {}, false, {}};
  if (arguments.size() > 1) {
    return {defaultFolder,
            {},
            false,
            "vellumo: expected one folder or recording, got " + std::to_string(arguments.size()) +
                " arguments"};
  }
  std::error_code error;
  const fs::path place =
      fs::absolute(HostPathFromBytes(arguments.front()), error).lexically_normal();
  if (!error && fs::is_directory(place, error)) {
    // A path ending in a separator has no file name: "/music/" becomes "/music", and so does "."
    // in that folder, since it normalises to "/music/".
    return {BytesFromHostPath(place.has_filename() ? place : place.parent_path()), {}, true, {}};
  }
  if (!error && fs::is_regular_file(place, error)) {
    return {BytesFromHostPath(place.parent_path()), RecordingOfFile(place), true, {}};
  }
  return {defaultFolder, {}, false, "vellumo: no such folder or recording: " + arguments.front()};
}

void StartWhereLeftOff(StartPlace& place, const Remembered& remembered) {
  std::error_code error;
  if (place.pointed || place.fresh || remembered.folder.empty() ||
      !fs::is_directory(HostPathFromBytes(remembered.folder), error)) {
    return;
  }
  place.folder = remembered.folder;
  place.recording = remembered.lesson;
  // From here on the remembered folder counts as a named place, so a second call would change
  // nothing.
  place.pointed = true;
  place.positionSeconds = remembered.positionSeconds;
  place.leftOff = true;
}

}  // namespace vellumo
