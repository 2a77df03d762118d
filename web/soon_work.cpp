/*
 * Keeps work under a number, asks the page for a turn, and runs it when the page comes back with
 * that number.
 */
#include "web/soon_work.h"

#include "web/practice_bridge.h"

namespace vellumo::web {
namespace {

SoonWork*& TheWork() {
  static SoonWork* work = nullptr;
  return work;
}

}  // namespace

SoonWork::SoonWork() {
  TheWork() = this;
}

SoonWork::~SoonWork() {
  // A newer object may have taken the place already; it stays.
  if (TheWork() == this) TheWork() = nullptr;
}

void SoonWork::RunInBackground(std::function<std::function<void()>()> work) {
  // Shared by all objects, so a late turn cannot match another's work.
  static int last = 0;
  waiting_.emplace(++last, std::move(work));
  RunSoon(last);
}

void SoonWork::Run(int number) {
  SoonWork* work = TheWork();
  if (work == nullptr) return;
  const auto found = work->waiting_.find(number);
  if (found == work->waiting_.end()) return;
  // Taken out before it runs, so that it may queue more work itself.
  const auto run = std::move(found->second);
  work->waiting_.erase(found);
  if (const std::function<void()> then = run()) then();
}

}  // namespace vellumo::web
