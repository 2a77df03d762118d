// Decoding a page picture from its file's bytes.
#pragma once

#include <QImage>
#include <QSize>

#include <string_view>

namespace vellumo::qt {

// The picture the bytes hold (JPEG, or any format Qt reads, whatever the file's name says), or a
// null image when they hold none. A picture larger than `largest` (the screen: no page is shown
// larger) is decoded scaled down to fit it, keeping its aspect, which costs a fraction of the
// time and memory of a 300-dpi scan at full size and lets a 12,000 × 12,000 picture show at all.
QImage DecodePicture(std::string_view bytes, QSize largest);

}  // namespace vellumo::qt
