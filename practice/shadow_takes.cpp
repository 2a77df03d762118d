/*
 * Keeps the scored takes of all lines in one vector, oldest first, and turns it into a text list
 * and back. The constructor reads what ListBytes wrote, and the order of the rows carries the age
 * of the takes. No sound file is touched here: Add and Remove return the takes that left the list,
 * so that the caller can deal with their files.
 */
#include "practice/shadow_takes.h"

#include <algorithm>
#include <sstream>

namespace vellumo {
namespace {

constexpr std::string_view kListHeader = "vellumo-takes 1";

}  // namespace

ShadowTakes::ShadowTakes(std::string_view kept,
                         const std::function<std::string(std::int32_t)>& lineKey) {
  std::istringstream in{std::string(kept)};
  std::string line;
  // Without the exact header nothing is read and the list starts empty.
  if (!std::getline(in, line) || line != kListHeader) return;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    KeptTake take;
    std::string key;
    // A row that does not parse is skipped alone; the key is read up to the next space.
    if (!(fields >> take.line >> take.number >> take.score >> key)) continue;
    if (take.line < 1 || take.number < 1 || key != lineKey(take.line)) continue;
    take.score = std::clamp(take.score, 0, 100);
    takes_.push_back(take);
  }
}

ShadowTakes::Added ShadowTakes::Add(std::int32_t line, int score) {
  Added added;
  // Numbers go on from the highest one kept, so those of dropped takes are not given out again;
  // after Remove the line starts again at 1.
  int number = 0;
  for (const KeptTake& take : takes_) {
    if (take.line == line) number = std::max(number, take.number);
  }
  added.take = KeptTake{line, number + 1, score};
  takes_.push_back(added.take);
  // Too many: the oldest that is not the best goes.
  while (Of(line).size() > kTakesPerLine) {
    const std::optional<KeptTake> best = Best(line);
    // The first match is the oldest. With scores 90, 50, 60, 70, 80 and a new 40, take 1 stays as
    // the best and take 2 goes.
    const auto oldest = std::find_if(takes_.begin(), takes_.end(), [&](const KeptTake& take) {
      return take.line == line && take != *best;
    });
    added.dropped.push_back(*oldest);
    takes_.erase(oldest);
  }
  return added;
}

std::optional<KeptTake> ShadowTakes::Best(std::int32_t line) const {
  std::optional<KeptTake> best;
  for (const KeptTake& take : takes_) {
    // A later take as good as an earlier one is the better: it is how the learner says it now.
    if (take.line == line && (!best || take.score >= best->score)) best = take;
  }
  return best;
}

std::vector<KeptTake> ShadowTakes::Of(std::int32_t line) const {
  std::vector<KeptTake> of;
  std::copy_if(takes_.begin(), takes_.end(), std::back_inserter(of),
               [line](const KeptTake& take) { return take.line == line; });
  return of;
}

std::vector<KeptTake> ShadowTakes::Remove(std::int32_t line) {
  std::vector<KeptTake> removed = Of(line);
  std::erase_if(takes_, [line](const KeptTake& take) { return take.line == line; });
  return removed;
}

std::string ShadowTakes::ListBytes(const std::function<std::string(std::int32_t)>& lineKey) const {
  std::ostringstream out;
  out << kListHeader << '\n';
  for (const KeptTake& take : takes_) {
    // The constructor reads the fields in this same order.
    out << take.line << ' ' << take.number << ' ' << take.score << ' ' << lineKey(take.line)
        << '\n';
  }
  return out.str();
}

std::string ShadowTakes::FileName(const KeptTake& take) {
  return "line" + std::to_string(take.line) + "-take" + std::to_string(take.number) + ".wav";
}

}  // namespace vellumo
