// Pages decoded smaller than their files, kept in the learner's cache folder.
#pragma once

#include <QSize>

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/host_file_saving.h"
#include "qt/picture_decoding.h"

namespace vellumo::qt {

// A scanned page is a megabyte of JPEG, every bit of which is read even to show the page at an
// eighth of its size: the picture a box needs is decoded at a half, a quarter or an eighth of
// the file's size (the largest step that still fills the box), kept here (compressed, grey where
// the page is), and read from that the next time the page is shown in a box of that step. A page
// that fits its box whole is decoded as it is and kept nowhere.
class PageCache {
 public:
  explicit PageCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // As DecodePicture(bytes, fitIn); `key` tells the bytes apart from any other picture's.
  DecodedPicture Decode(std::string_view bytes, std::size_t key, QSize fitIn);

 private:
  HostCacheFolder folder_;
};

}  // namespace vellumo::qt
