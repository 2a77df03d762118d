// Whether a library is loaded into this process.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace vellumo::test {

// Whether any file mapped into this process has `part` in its path.
inline bool ProcessMaps(std::string_view part) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace vellumo::test
