// A reference to one of the player's objects that holds nothing or one object; storing a new one
// gives up the old one first.
#pragma once

#include <memory>
#include <utility>

namespace vellumo {

template <class T>
class PlayerReference {
 public:
  void Store(std::shared_ptr<T> reference) {
    held_.reset();
    held_ = std::move(reference);
  }
  void Release() { held_.reset(); }
  bool IsEmpty() const { return held_ == nullptr; }
  T* operator->() const { return held_.get(); }

 private:
  std::shared_ptr<T> held_;
};

}  // namespace vellumo
