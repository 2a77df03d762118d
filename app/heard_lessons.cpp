#include "app/heard_lessons.h"

namespace vellumo {

void HeardLessons::LessonOpening(const std::string& lessonKey) {
  Keep();
  lessonKey_ = lessonKey;
  const std::optional<std::string> kept =
      data_ != nullptr && !lessonKey_.empty() ? data_->ReadKept(KeptName()) : std::nullopt;
  if (kept) {
    log_ = ListeningLog::FromKept(*kept);
  } else {
    log_.Clear();
  }
  keptSpentMs_ = log_.SpentMs();
  changed_ = false;
}

void HeardLessons::Read(double positionMs, double rate) {
  const std::int64_t before = log_.SpentMs();
  log_.Read(positionMs, rate);
  changed_ = changed_ || log_.SpentMs() != before;
  if (log_.SpentMs() - keptSpentMs_ >= kKeepEveryMs) Keep();
}

void HeardLessons::ReachedEnd(double positionMs) {
  log_.ReachedEnd(positionMs);
  changed_ = true;
  Keep();
}

void HeardLessons::Keep() {
  // Nothing new heard: nothing to write (a lesson only opened leaves no file).
  if (data_ == nullptr || lessonKey_.empty() || !changed_) return;
  // A failed write is tried again at the next keeping (a pause, or ten seconds more heard), with
  // all that was heard by then.
  changed_ = !data_->Keep(KeptName(), log_.KeptBytes());
  keptSpentMs_ = log_.SpentMs();
}

}  // namespace vellumo
