// Objects the page answers later by a number: each is found by its number for as long as it
// lives, so that an answer for one gone meanwhile finds nothing.
#pragma once

#include <unordered_map>

namespace vellumo::web {

template <typename T>
class Numbered {
 public:
  Numbered() : number_(++Last()) { All()[number_] = static_cast<T*>(this); }
  ~Numbered() { All().erase(number_); }
  Numbered(const Numbered&) = delete;
  Numbered& operator=(const Numbered&) = delete;

  int Number() const { return number_; }
  static T* Find(int number) {
    const auto found = All().find(number);
    return found == All().end() ? nullptr : found->second;
  }

 private:
  static int& Last() {
    static int last = 0;
    return last;
  }
  static std::unordered_map<int, T*>& All() {
    static std::unordered_map<int, T*> all;
    return all;
  }
  int number_;
};

}  // namespace vellumo::web
