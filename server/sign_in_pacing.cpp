/*
 * Counts tries for each key and works out how long the next must wait. Begin counts a try before
 * its secret is checked, and Ended later settles that count by the outcome; both hold the same
 * lock, so tries from several threads cannot slip past each other. PacedTry begins one try under
 * several keys and ends it once for those that let it go ahead.
 */
#include "server/sign_in_pacing.h"

#include <algorithm>

namespace vellumo::server {

SignInPacing::SignInPacing(Bounds bounds) : bounds_(bounds) {}

// With 3 free tries, a count of 3 waits 1 second from the last try, 4 waits 2, 11 waits 256, and
// 12 would wait 512 but is held to 300. Limiting the doublings keeps the shift small however high
// the count goes.
std::int64_t SignInPacing::WaitOf(const Tries& tries, std::int64_t now) const {
  if (tries.counted < bounds_.freeTries) return 0;
  const int doublings = std::min(tries.counted - bounds_.freeTries, 10);
  const std::int64_t until =
      tries.lastAt + std::min<std::int64_t>(std::int64_t{1} << doublings, kLongestWait);
  return std::max<std::int64_t>(0, until - now);
}

std::int64_t SignInPacing::Begin(const std::string& key, std::int64_t now) {
  const std::lock_guard<std::mutex> turn(turn_);
  if (tries_.size() >= kMostKept) {
    std::erase_if(tries_, [&](const auto& entry) {
      return entry.second.inFlight == 0 && WaitOf(entry.second, now) == 0;
    });
  }
  Tries& tries = tries_[key];
  // A refused try returns before the counts and `lastAt` change, so asking too early does not
  // lengthen the wait.
  if (const std::int64_t wait = WaitOf(tries, now); wait > 0) return wait;
  if (tries.inFlight >= bounds_.mostInFlight) return kInFlightWait;
  ++tries.counted;
  ++tries.inFlight;
  tries.lastAt = now;
  return 0;
}

void SignInPacing::Ended(const std::string& key, Outcome outcome) {
  const std::lock_guard<std::mutex> turn(turn_);
  const auto found = tries_.find(key);
  if (found == tries_.end()) return;
  Tries& tries = found->second;
  tries.inFlight = std::max(0, tries.inFlight - 1);
  // Held at 0 because a right try may have cleared the count while this one was still in flight.
  if (outcome == Outcome::kTakenBack) tries.counted = std::max(0, tries.counted - 1);
  if (outcome == Outcome::kRight) tries.counted = 0;
  if (tries.counted == 0 && tries.inFlight == 0) tries_.erase(found);
}

std::size_t SignInPacing::Kept() const {
  const std::lock_guard<std::mutex> turn(turn_);
  return tries_.size();
}

PacedTry::PacedTry(std::vector<Key> keys, std::int64_t now) : keys_(std::move(keys)) {
  for (; begun_ < keys_.size(); ++begun_) {
    wait_ = keys_[begun_].pacing->Begin(keys_[begun_].key, now);
    // `begun_` has not yet passed the refusing key, so only the keys before it get their count
    // back.
    if (wait_ > 0) {
      NotChecked();
      return;
    }
  }
}

PacedTry::~PacedTry() {
  if (!ended_) Wrong();
}

template <typename OutcomeOf>
void PacedTry::End(OutcomeOf outcomeOf) {
  // Only the first outcome is applied; the destructor's Wrong relies on this rule too.
  if (ended_) return;
  ended_ = true;
  for (std::size_t i = 0; i < begun_; ++i)
    keys_[i].pacing->Ended(keys_[i].key, outcomeOf(keys_[i]));
}

void PacedTry::Right() {
  End([](const Key& key) {
    return key.rightClears ? SignInPacing::Outcome::kRight : SignInPacing::Outcome::kTakenBack;
  });
}

void PacedTry::Wrong() {
  End([](const Key&) { return SignInPacing::Outcome::kWrong; });
}

void PacedTry::NotChecked() {
  End([](const Key&) { return SignInPacing::Outcome::kTakenBack; });
}

}  // namespace vellumo::server
