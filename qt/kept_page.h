// The form a page decoded smaller than its file is kept in, in the learner's cache folder.
#pragma once

#include <QImage>
#include <QSize>

#include <string>
#include <string_view>

namespace vellumo::qt {

// The picture's pixels as they are, zlib-compressed behind a small header. Not a PNG: Qt's image
// writer, even told to write a PNG, loads every image plugin on the machine (TIFF's, WebP's and
// MNG's libraries with them) to ask whether one would rather write it. Grey pictures (most scans)
// keep one byte a pixel.
std::string KeptPageBytes(const QImage& picture);

// The picture kept in `bytes`, or a null image unless they hold one no larger than `most`.
QImage KeptPage(std::string_view bytes, QSize most);

}  // namespace vellumo::qt
