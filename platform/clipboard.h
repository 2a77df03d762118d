// The system's clipboard, as far as the program reads it: the text a learner copied.
#pragma once

#include <string>

namespace vellumo {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The clipboard's text in UTF-8; empty when it holds none.
  virtual std::string text() = 0;
};

}  // namespace vellumo
