#include "app/start_place.h"

#include <filesystem>

namespace vellumo {
namespace fs = std::filesystem;

StartPlace StartPlaceFromArguments(const std::vector<std::string>& arguments,
                                   const std::string& defaultFolder) {
  if (arguments.empty()) return {defaultFolder, {}, false, {}};
  if (arguments.size() > 1) {
    return {defaultFolder,
            {},
            false,
            "vellumo: expected one folder or recording, got " + std::to_string(arguments.size()) +
                " arguments"};
  }
  std::error_code error;
  const fs::path place = fs::absolute(fs::path(arguments.front()), error).lexically_normal();
  if (!error && fs::is_directory(place, error)) {
    return {place.has_filename() ? place.string() : place.parent_path().string(), {}, true, {}};
  }
  if (!error && fs::is_regular_file(place, error)) {
    return {place.parent_path().string(), place.filename().string(), true, {}};
  }
  return {defaultFolder, {}, false, "vellumo: no such folder or recording: " + arguments.front()};
}

}  // namespace vellumo
