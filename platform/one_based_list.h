// A list whose positions count from 1, as the subtitle lines do, so that the arithmetic on line
// positions reads the same everywhere it is used.
#pragma once

#include <cstdint>
#include <vector>

namespace vellumo {

template <class T>
class OneBasedList {
 public:
  std::int32_t size() const { return static_cast<std::int32_t>(items_.size()); }
  bool empty() const { return items_.empty(); }
  T& operator[](std::int32_t position) { return items_[static_cast<std::size_t>(position - 1)]; }
  const T& operator[](std::int32_t position) const {
    return items_[static_cast<std::size_t>(position - 1)];
  }
  void Append(T item) { items_.push_back(std::move(item)); }
  void Reserve(std::int32_t count) { items_.reserve(static_cast<std::size_t>(count)); }
  void Clear() {
    items_.clear();
    items_.shrink_to_fit();
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T> items_;
};

}  // namespace vellumo
