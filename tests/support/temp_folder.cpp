/*
 * Makes a randomly named folder under the system's temporary one, lets a test fill it by relative
 * paths, and deletes the whole tree when the object goes.
 */
#include "tests/support/temp_folder.h"

#include <fstream>
#include <random>

#include "platform/host_path.h"

namespace vellumo {

TempFolder::TempFolder() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() / ("vellumo-test-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code to fill, a failed removal does not throw out of the destructor, which would
  // end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Text() const {
  return BytesFromHostPath(path_);
}

void TempFolder::Write(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path file = path_ / HostPathFromBytes(relative);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

void TempFolder::MakeFolder(const std::string& relative) const {
  std::filesystem::create_directories(path_ / HostPathFromBytes(relative));
}

}  // namespace vellumo
