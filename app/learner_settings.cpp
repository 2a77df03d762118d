#include "app/learner_settings.h"

namespace vellumo {
namespace {

// Every store we write holds this key, so a store without it is not one of ours as we left it.
constexpr const char* kMark = "version";
constexpr const char* kMarkValue = "1";

}  // namespace

LearnerSettings::LearnerSettings(SettingsStore& store) : store_(store) {
  if (!store_.Exists()) return;
  if (!store_.IsReadable() || !store_.Read(kMark)) {
    problem_ = "vellumo: the settings file " + store_.Where() +
               " is damaged or unreadable; starting with the defaults";
    forgotten_ = true;
  }
}

RememberedRead LearnerSettings::Read() const {
  if (forgotten_ || leftAlone_) return {};
  return ReadRemembered(store_);
}

std::string LearnerSettings::ProblemWith(const RememberedRead& read) const {
  if (!read.damaged) return {};
  return "vellumo: some settings in " + store_.Where() + " could not be read; they start as new";
}

void LearnerSettings::Write(const Remembered& values) {
  if (leftAlone_) return;
  if (forgotten_) {  // written afresh: what was there is not kept
    store_.Clear();
    forgotten_ = false;
  }
  store_.Write(kMark, kMarkValue);
  WriteRemembered(store_, values);
}

}  // namespace vellumo
