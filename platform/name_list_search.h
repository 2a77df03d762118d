// A file search over names already found, given one at a time.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vellumo {

class NameListSearch : public FileSearch {
 public:
  explicit NameListSearch(std::vector<std::string> names) : names_(std::move(names)) {}
  std::string NextName() override {
    return next_ < names_.size() ? names_[next_++] : std::string();
  }

 private:
  std::vector<std::string> names_;
  std::size_t next_ = 0;
};

}  // namespace vellumo
