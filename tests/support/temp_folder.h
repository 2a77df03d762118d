// A lesson folder of its own for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace vellumo {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Text() const;  // the path's bytes, as the program takes them
  // Writes `bytes` to the file at `relative` (with "/" separators), making its folders.
  void Write(const std::string& relative, const std::string& bytes) const;
  void MakeFolder(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace vellumo
