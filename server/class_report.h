// What the teacher's page shows of a class: each assignment, who has done it and how, and the
// words the class missed most; and the same as a CSV file for a spreadsheet.
#pragma once

#include <string>
#include <vector>

#include "server/class_store.h"

namespace vellumo::server {

// JSON: {"pupils": [{id, name}], "assignments": [{id, lesson, practice, due, "done": [{pupil,
// name, score, seconds, take, at}], "missed": [{word, count}]}]}.
std::string ClassReport(const std::vector<PupilRow>& pupils,
                        const std::vector<AssignmentRow>& assignments,
                        const std::vector<ResultRow>& results);
// One row a result: the assignment, the pupil, the score, the time spent, when it came.
// CSV, UTF-8 with a byte order mark, every result a row, received at the server's local time.
std::string ClassReportCsv(const std::vector<AssignmentRow>& assignments,
                           const std::vector<ResultRow>& results);

// The words missed (or written wrong) most in `results` (of one assignment), most first, at most
// `most`: each pupil's last result counts, a word once a line or take it was missed in, in any
// case.
struct MissedWord {
  std::string word;
  int count = 0;
};
std::vector<MissedWord> MostMissed(const std::vector<ResultRow>& results, std::size_t most);

}  // namespace vellumo::server
