// What comes back at the next start: where the learner was and how they practise.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lessontext/lesson_text_decoding.h"

#include "platform/controls.h"
#include "platform/settings_store.h"
#include "practice/languages.h"
#include "practice/speed.h"
#include "practice/text_size.h"

namespace vellumo {

// The encoding the learner chose by hand for one lesson's text, by the LessonKey of its recording.
struct LessonEncodingChoice {
  std::string lesson;
  TextEncoding encoding = TextEncoding::kAutomatic;

  friend bool operator==(const LessonEncodingChoice&, const LessonEncodingChoice&) = default;
};

// So many choices are kept, the latest; older ones are forgotten.
inline constexpr std::size_t kMostLessonEncodings = 150;

// A short key for a recording's path: the settings keep no path a lesson has.
std::string LessonKey(std::string_view recordingPath);

struct Remembered {
  std::string folder;  // host path bytes; empty for none
  std::string lesson;  // the recording's name in `folder`
  double positionSeconds = 0.0;
  double speed = kNormalSpeed;
  int textSize = kDefaultTextSize;
  bool sentenceMode = false;
  int repeatTimes = 0;
  Languages languages = Languages::kBoth;
  bool longLinesFitted = false;
  // Lessons read in an encoding chosen by hand, the latest choice last; none is kAutomatic.
  std::vector<LessonEncodingChoice> lessonEncodings;
  // Where the windows were, frame included, in screen pixels; empty (0 wide) for where they open
  // by design.
  Rect playWindow;
  Rect readingWindow;

  friend bool operator==(const Remembered&, const Remembered&) = default;
};

struct RememberedRead {
  Remembered values;
  bool damaged = false;  // a value could not be read: it, and only it, is the default
};

RememberedRead ReadRemembered(const SettingsStore& store);
void WriteRemembered(SettingsStore& store, const Remembered& values);

}  // namespace vellumo
