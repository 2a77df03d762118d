#include "server/sign_in_pacing.h"

#include <algorithm>

namespace vellumo::server {

std::int64_t SignInPacing::WaitFor(const std::string& key, std::int64_t now) {
  const std::lock_guard<std::mutex> turn(turn_);
  const auto found = tries_.find(key);
  return found == tries_.end() ? 0 : std::max<std::int64_t>(0, found->second.until - now);
}

void SignInPacing::Failed(const std::string& key, std::int64_t now) {
  const std::lock_guard<std::mutex> turn(turn_);
  if (tries_.size() >= kMostKept) {
    std::erase_if(tries_, [now](const auto& entry) { return entry.second.until <= now; });
  }
  Tries& tries = tries_[key];
  ++tries.failed;
  if (tries.failed >= kFreeTries) {
    const int doublings = std::min(tries.failed - kFreeTries, 10);
    tries.until = now + std::min<std::int64_t>(std::int64_t{1} << doublings, kLongestWait);
  }
}

std::size_t SignInPacing::Kept() const {
  const std::lock_guard<std::mutex> turn(turn_);
  return tries_.size();
}

void SignInPacing::Succeeded(const std::string& key) {
  const std::lock_guard<std::mutex> turn(turn_);
  tries_.erase(key);
}

}  // namespace vellumo::server
