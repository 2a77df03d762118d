#include "platform/host_path.h"

namespace vellumo {
namespace fs = std::filesystem;

fs::path HostPathFromBytes(std::string_view bytes) {
  return fs::path(std::string(bytes));
}

std::string BytesFromHostPath(const fs::path& path) {
  return path.string();
}

fs::path RootOfPathText(std::string_view text, std::string_view& rest) {
  rest = text;
  return !text.empty() && (text.front() == '/' || text.front() == '\\') ? fs::path("/")
                                                                        : fs::path();
}

bool IsHiddenEntry(const fs::directory_entry& entry) {
  return entry.path().filename().string().starts_with('.');
}

}  // namespace vellumo
