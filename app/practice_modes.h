// The program's practice modes in one list, in the order of their strips under the board. A new
// mode is a member here, its ports in `PracticePorts` and its row in the list.
#pragma once

#include <array>
#include <span>

#include "app/dictation_desk.h"
#include "app/practice_mode.h"
#include "app/shadowing_desk.h"
#include "app/timing_desk.h"
#include "app/words_desk.h"

namespace vellumo {

// Each mode's ports; a front end that lacks one leaves it empty and the mode says so.
struct PracticePorts {
  TimingDeskPorts timing = {};
  DictationPorts dictation = {};
  ShadowingPorts shadowing = {};
  WordsPorts words = {};
  // What several modes use, given once: each mode's own field, when left empty, takes it.
  SpeechEngine* speech = nullptr;
  BackgroundWork* work = nullptr;
  // The learner's data folder: dictation's progress, shadowing's takes, what was heard.
  LearnerData* data = nullptr;
};

class PracticeModes {
 public:
  PracticeModes(PracticeHost& host, FileSystem& files, PracticePorts ports,
                ReadingWindowForm& reading, const LessonTimeline& timeline,
                const BoardLines& lines);
  PracticeModes(const PracticeModes&) = delete;
  PracticeModes& operator=(const PracticeModes&) = delete;

 private:
  // The ports with the shared ones filled in; declared before the desks, which are made from it.
  const PracticePorts ports_;

 public:
  TimingDesk timing;
  DictationDesk dictation;
  ShadowingDesk shadowing;
  WordsDesk words;

  std::span<PracticeMode* const> All() const { return all_; }

 private:
  const std::array<PracticeMode*, 4> all_{&timing, &dictation, &shadowing, &words};
};

}  // namespace vellumo
