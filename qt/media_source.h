// The URL the media back end opens a recording by. Qt hands the back end a URL made through a
// QString, which cannot carry a file name that is not UTF-8 (a GBK name from Chinese Windows); such
// a file is opened here by its bytes and given to the back end through its descriptor's path.
#pragma once

#include <QUrl>

#include <filesystem>

namespace vellumo::qt {

class MediaSource {
 public:
  MediaSource() = default;
  ~MediaSource() { Close(); }
  MediaSource(const MediaSource&) = delete;
  MediaSource& operator=(const MediaSource&) = delete;

  // The URL for `file`, an absolute host path; the previous source is let go.
  QUrl Open(const std::filesystem::path& file);

 private:
  void Close();

  int descriptor_ = -1;  // open for as long as the back end may read the file by it
};

}  // namespace vellumo::qt
