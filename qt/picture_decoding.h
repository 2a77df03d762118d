// Decoding a page picture from its file's bytes.
#pragma once

#include <QImage>

#include <string_view>

namespace vellumo::qt {

// The picture the bytes hold (JPEG, or any format Qt reads, whatever the file's name says), or a
// null image when they hold none. A picture larger than a page is ever shown is decoded scaled
// down, so that a 12,000 × 12,000 scan shows instead of failing Qt's allocation limit.
QImage DecodePicture(std::string_view bytes);

}  // namespace vellumo::qt
