// A test page as a scanner's software writes a text page: a PNG of few colours (grey or palette,
// 1 to 8 bits a pixel), drawn here byte by byte so that no library's writer decides its form.
// The page, 256 pixels square: the top left quarter ink, the top right paper, the bottom half ink
// and paper columns one pixel wide, as fine print is.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace vellumo::test {

inline constexpr int kPageSide = 256;

inline bool PageInk(int x, int y) {
  if (y < kPageSide / 2) return x < kPageSide / 2;
  return x % 2 == 0;
}

namespace png_detail {

inline std::uint32_t Crc(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

inline void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

inline void Chunk(std::string& png, const char* type, const std::string& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type) + data;
  png += typed;
  Put32(png, Crc(typed));
}

// `data` as a zlib stream of stored (uncompressed) blocks.
inline std::string Stored(const std::string& data) {
  std::string out("\x78\x01", 2);
  std::size_t at = 0;
  do {
    const std::size_t length = std::min<std::size_t>(65535, data.size() - at);
    const bool last = at + length == data.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(~length & 0xFF);
    out += static_cast<char>((~length >> 8) & 0xFF);
    out.append(data, at, length);
    at += length;
  } while (at < data.size());
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char byte : data) {
    a = (a + static_cast<unsigned char>(byte)) % 65521;
    b = (b + a) % 65521;
  }
  Put32(out, (b << 16) | a);
  return out;
}

}  // namespace png_detail

// The page as a PNG of `colourType` 0 (grey) or 3 (palette) at `depth` bits a pixel, with
// `palette` (RGB triples) for type 3; ink is sample `inkSample`, paper `paperSample`.
inline std::string PagePng(int colourType, int depth, const std::string& palette, int inkSample,
                           int paperSample) {
  using namespace png_detail;
  std::string rows;
  for (int y = 0; y < kPageSide; ++y) {
    rows += '\0';  // no filter
    int bits = 0;
    int filled = 0;
    for (int x = 0; x < kPageSide; ++x) {
      bits = (bits << depth) | (PageInk(x, y) ? inkSample : paperSample);
      filled += depth;
      if (filled == 8) {
        rows += static_cast<char>(bits);
        bits = 0;
        filled = 0;
      }
    }
  }
  std::string header;
  Put32(header, kPageSide);
  Put32(header, kPageSide);
  header += static_cast<char>(depth);
  header += static_cast<char>(colourType);
  header += std::string(3, '\0');
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  if (colourType == 3) Chunk(png, "PLTE", palette);
  Chunk(png, "IDAT", Stored(rows));
  Chunk(png, "IEND", "");
  return png;
}

}  // namespace vellumo::test
