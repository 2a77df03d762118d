// The learner's settings as the program keeps them in a store: read at the start, written at the
// end, and what is said when the store holds something the program did not leave there. One rule
// and one message for every front end.
#pragma once

#include <string>

#include "platform/settings_store.h"
#include "practice/remembered.h"

namespace vellumo {

class LearnerSettings {
 public:
  // Looks at what `store` holds now: a store that is there but is not one of ours as we left it
  // (unreadable, or without our mark) is a problem, and none of its values are read.
  explicit LearnerSettings(SettingsStore& store);

  // One line for the learner when the store is damaged; empty otherwise.
  const std::string& Problem() const { return problem_; }
  // What was kept; the defaults for a damaged store or one forgotten. `damaged` marks a store of
  // ours in which some values could not be read (those start as new).
  RememberedRead Read() const;
  // One line for the learner when `read` found values it could not read; empty otherwise.
  std::string ProblemWith(const RememberedRead& read) const;
  // The store is neither read nor written from now on (a start with --fresh).
  void LeaveAlone() { leftAlone_ = true; }
  void Write(const Remembered& values);

 private:
  SettingsStore& store_;
  std::string problem_;
  bool forgotten_ = false;  // not read, and written afresh
  bool leftAlone_ = false;
};

}  // namespace vellumo
