// Decoding a page picture from its file's bytes.
#pragma once

#include <QImage>
#include <QSize>

#include <string_view>

namespace vellumo::qt {

struct DecodedPicture {
  QImage picture;
  QSize whole;  // the size the file's picture has; `picture` is smaller when decoded scaled down
};

// The picture the bytes hold (JPEG, or any format Qt reads, whatever the file's name says), or a
// null image when they hold none. A picture larger than `fitIn` (the box it is shown in) is
// decoded scaled down to fit it, keeping its aspect: a JPEG is then decoded at a fraction of its
// size, which costs a fraction of the time and memory of a 300-dpi scan at full size, needs no
// scaling when it is drawn, and lets a 12,000 × 12,000 picture show at all.
DecodedPicture DecodePicture(std::string_view bytes, QSize fitIn);

// The size of the picture the bytes hold, read from its header; empty when they hold none.
QSize PictureSize(std::string_view bytes);

}  // namespace vellumo::qt
