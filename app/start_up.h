// How the program starts, decided once for every front end: where (the arguments, else where the
// learner left off), with which of the learner's settings (none with --fresh), and what is said on
// the way. The program's own start-up steps then run in `Program::Start`.
#pragma once

#include <string>
#include <vector>

#include "app/learner_settings.h"
#include "app/start_place.h"
#include "practice/remembered.h"

namespace vellumo {

struct StartUp {
  StartPlace place;
  Remembered remembered;
  std::vector<std::string> said;  // lines for the terminal the program was started from, in order
};

StartUp PlanStartUp(const std::vector<std::string>& arguments, const std::string& defaultFolder,
                    LearnerSettings& settings);

}  // namespace vellumo
