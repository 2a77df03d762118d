/*
 * Hands the page's samples and failures to one pair of callbacks; `heard_` being set is also what
 * marks the microphone as in use.
 */
#include "web/page_microphone.h"

#include "web/practice_bridge.h"

namespace vellumo::web {

PageMicrophone::~PageMicrophone() {
  stopListening();
}

void PageMicrophone::startListening(std::function<void(std::span<const float>)> heard,
                                    std::function<void(const std::string&)> failed) {
  heard_ = std::move(heard);
  failed_ = std::move(failed);
  StartMicrophone(Number());
}

void PageMicrophone::stopListening() {
  if (!heard_) return;
  heard_ = nullptr;
  failed_ = nullptr;
  StopMicrophone(Number());
}

void PageMicrophone::OnHeard(std::span<const float> samples) {
  if (heard_) heard_(samples);
}

void PageMicrophone::OnFailed(const std::string& what) {
  if (!heard_) return;
  // Moved out, and both fields cleared, before the call: the callback may start listening again,
  // and clearing afterwards would wipe its new callbacks.
  const std::function<void(const std::string&)> failed = std::move(failed_);
  heard_ = nullptr;
  failed_ = nullptr;
  if (failed) failed(what);
}

}  // namespace vellumo::web
