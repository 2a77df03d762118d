/*
 * Plans the start in order: arguments, settings, then the remembered place. With --fresh, or when
 * the settings report a problem, it returns early and `remembered` keeps its defaults.
 */
#include "app/start_up.h"

namespace vellumo {

StartUp PlanStartUp(const std::vector<std::string>& arguments, const std::string& defaultFolder,
                    LearnerSettings& settings) {
  StartUp start;
  start.place = StartPlaceFromArguments(arguments, defaultFolder);
  if (!start.place.problem.empty()) start.said.push_back(start.place.problem);
  if (start.place.fresh) {
    settings.LeaveAlone();
    return start;
  }
  if (!settings.Problem().empty()) {
    start.said.push_back(settings.Problem());
    return start;
  }
  const RememberedRead read = settings.Read();
  if (const std::string problem = settings.ProblemWith(read); !problem.empty()) {
    start.said.push_back(problem);
  }
  // Used even after a problem with the read has been reported.
  start.remembered = read.values;
  StartWhereLeftOff(start.place, start.remembered);
  return start;
}

}  // namespace vellumo
