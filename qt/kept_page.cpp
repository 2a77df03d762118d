/*
 * Turns a picture into a 20-byte header followed by its zlib-compressed pixels, and back. Both
 * directions use QImage's own row layout, padding included, so the size of the pixels follows from
 * width, height and format and is not stored. A failure gives an empty string or a null image.
 */
#include "qt/kept_page.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace vellumo::qt {
namespace {

constexpr char kMagic[8] = {'V', 'L', 'M', 'P', 'A', 'G', 'E', '1'};

// Native byte order: the cache folder is this machine's own.
struct Header {
  char magic[sizeof kMagic];
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t grey;  // 1: Grayscale8, 0: RGB32
};

}  // namespace

std::string KeptPageBytes(const QImage& picture) {
  const bool grey = picture.allGray();
  const QImage pixels =
      picture.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.width = static_cast<std::uint32_t>(pixels.width());
  header.height = static_cast<std::uint32_t>(pixels.height());
  header.grey = grey ? 1 : 0;
  const auto size = static_cast<uLong>(pixels.sizeInBytes());
  // The worst case to begin with; compress lowers it to the bytes it used, and the string is cut
  // to that.
  uLongf packed = compressBound(size);
  std::string bytes(sizeof header + packed, '\0');
  std::memcpy(bytes.data(), &header, sizeof header);
  if (compress(reinterpret_cast<Bytef*>(bytes.data() + sizeof header), &packed, pixels.constBits(),
               size) != Z_OK) {
    return {};
  }
  bytes.resize(sizeof header + packed);
  return bytes;
}

QImage KeptPage(std::string_view bytes, QSize most) {
  Header header{};
  if (bytes.size() < sizeof header || most.isEmpty()) return {};
  std::memcpy(&header, bytes.data(), sizeof header);
  // The sizes are compared unsigned, before the casts to int, so a huge width is refused before
  // memory is asked for it.
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.width == 0 ||
      header.height == 0 || header.width > static_cast<std::uint32_t>(most.width()) ||
      header.height > static_cast<std::uint32_t>(most.height()) || header.grey > 1) {
    return {};
  }
  QImage picture(static_cast<int>(header.width), static_cast<int>(header.height),
                 header.grey != 0 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  if (picture.isNull()) return {};
  auto unpacked = static_cast<uLongf>(picture.sizeInBytes());
  const std::string_view packed = bytes.substr(sizeof header);
  // Data too long for the picture makes uncompress fail, and data that ends early leaves unpacked
  // short: a grey picture 5 wide and 3 high needs exactly 24 bytes, its rows being padded to 8.
  if (uncompress(picture.bits(), &unpacked, reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK ||
      unpacked != static_cast<uLongf>(picture.sizeInBytes())) {
    return {};
  }
  return picture;
}

}  // namespace vellumo::qt
