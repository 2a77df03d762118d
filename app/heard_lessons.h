// What the learner has heard of each lesson, kept in their data folder by lesson, so that a
// lesson listened to yesterday counts when its listening is handed in today.
#pragma once

#include <string>

#include "platform/file_saving.h"
#include "practice/listening_log.h"

namespace vellumo {

class HeardLessons {
 public:
  // Without `data` nothing is kept beyond the open lesson.
  explicit HeardLessons(LearnerData* data) : data_(data) {}

  // Another lesson opens: what was heard of the one before is kept, this one's read back.
  void LessonOpening(const std::string& lessonKey);
  // The play clock read `positionMs` while playing at `rate`; kept now and then as it grows.
  void Read(double positionMs, double rate);
  void MovedTo(double positionMs) { log_.MovedTo(positionMs); }
  void ReachedEnd(double positionMs);
  // Kept now (playback paused, the program ends).
  void Keep();

  const ListeningLog& Log() const { return log_; }

  // How much more listening is heard before it is kept again while playing.
  static constexpr std::int64_t kKeepEveryMs = 10'000;

 private:
  std::string KeptName() const { return "listening/" + lessonKey_ + ".txt"; }

  LearnerData* data_;
  std::string lessonKey_;
  ListeningLog log_;
  std::int64_t keptSpentMs_ = 0;
  bool changed_ = false;  // since it was last kept
};

}  // namespace vellumo
