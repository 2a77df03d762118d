// What comes back at the next start: where the learner was and how they practise.
#pragma once

#include <string>

#include "platform/settings_store.h"
#include "practice/languages.h"
#include "practice/speed.h"
#include "practice/text_size.h"

namespace vellumo {

struct Remembered {
  std::string folder;  // host path bytes; empty for none
  std::string lesson;  // the recording's name in `folder`
  double positionSeconds = 0.0;
  double speed = kNormalSpeed;
  int textSize = kDefaultTextSize;
  bool sentenceMode = false;
  int repeatTimes = 0;
  Languages languages = Languages::kBoth;

  friend bool operator==(const Remembered&, const Remembered&) = default;
};

struct RememberedRead {
  Remembered values;
  bool damaged = false;  // a value could not be read: it, and only it, is the default
};

RememberedRead ReadRemembered(const SettingsStore& store);
void WriteRemembered(SettingsStore& store, const Remembered& values);

}  // namespace vellumo
