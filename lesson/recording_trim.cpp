#include "lesson/recording_trim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace vellumo {
namespace {

// An MP3 decoder's output lags its input by this many samples, on top of the encoder's delay.
constexpr std::int64_t kMp3DecoderDelay = 529;
// How far past any ID3v2 tags the first frame is looked for: some writers leave padding there.
constexpr std::size_t kFrameSearchBytes = 64 * 1024;
// A frame's header, its side information and the Xing header with every optional field.
// Two frames: the first, whose header is read, and the header of the next, which shows that the
// first is one (a lone sync pattern in padding or in a damaged start is not taken for a frame).
constexpr std::size_t kFirstFrameBytes = 2 * 1441 + 4;
// This many MP4 boxes are looked at in all: a damaged file that claims millions of tiny boxes is
// given up rather than read to its end.
constexpr int kMostBoxes = 4096;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

std::uint64_t BigEndian64(std::string_view bytes, std::size_t at) {
  return (std::uint64_t{BigEndian(bytes, at, 4)} << 32) | BigEndian(bytes, at + 4, 4);
}

// ----- MP3

// Where the first byte after the ID3v2 tags at the start lies. Writers put one, seldom two; a
// file claiming thousands of empty ones is not read through tag by tag.
std::uint64_t AfterId3Tags(const RecordingBytes& read) {
  constexpr int kMostTags = 16;
  std::uint64_t at = 0;
  for (int tags = 0; tags < kMostTags; ++tags) {
    const std::string head = read(at, 10);
    if (head.size() < 10 || head.compare(0, 3, "ID3") != 0) return at;
    std::uint64_t size = 0;
    for (std::size_t i = 6; i < 10; ++i) {
      const auto byte = static_cast<unsigned char>(head[i]);
      if (byte & 0x80) return at;  // not a tag's size: every byte keeps its top bit clear
      size = (size << 7) | byte;
    }
    const bool footer = (static_cast<unsigned char>(head[5]) & 0x10) != 0;
    at += 10 + size + (footer ? 10 : 0);
  }
  return at;
}

struct Mp3Frame {
  int sampleRate = 0;
  std::size_t bytes = 0;   // the whole frame
  std::size_t xingAt = 0;  // from the frame's start
};

// The layer III frame header at the start of `bytes`, if it is one.
std::optional<Mp3Frame> ReadMp3FrameHeader(std::string_view bytes) {
  if (bytes.size() < 4) return std::nullopt;
  const std::uint32_t header = BigEndian(bytes, 0, 4);
  if ((header >> 21) != 0x7FF) return std::nullopt;
  const unsigned version = (header >> 19) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
  const unsigned layer = (header >> 17) & 3;    // 1: layer III
  const unsigned bitrateIndex = (header >> 12) & 15;
  const unsigned rateIndex = (header >> 10) & 3;
  const unsigned padding = (header >> 9) & 1;
  const unsigned channelMode = (header >> 6) & 3;  // 3: mono
  if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return std::nullopt;
  }
  constexpr std::array<int, 3> kMpeg1Rates{44100, 48000, 32000};
  constexpr std::array<int, 15> kMpeg1Kbps{0,   32,  40,  48,  56,  64,  80, 96,
                                           112, 128, 160, 192, 224, 256, 320};
  constexpr std::array<int, 15> kMpeg2Kbps{0,  8,  16, 24,  32,  40,  48, 56,
                                           64, 80, 96, 112, 128, 144, 160};
  const bool mpeg1 = version == 3;
  const int rate = kMpeg1Rates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
  const int kbps = (mpeg1 ? kMpeg1Kbps : kMpeg2Kbps)[bitrateIndex];
  const bool mono = channelMode == 3;
  const std::size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  const std::size_t frameBytes =
      static_cast<std::size_t>((mpeg1 ? 144000 : 72000) * kbps / rate) + padding;
  return Mp3Frame{rate, frameBytes, 4 + sideInfo};
}

// The encoder delay the first frame's LAME header gives, as the encoders that write it name it.
std::optional<std::int64_t> EncoderDelayInXingFrame(std::string_view frame, std::size_t xingAt) {
  if (frame.size() < xingAt + 8) return std::nullopt;
  const std::string_view tag = frame.substr(xingAt, 4);
  if (tag != "Xing" && tag != "Info") return std::nullopt;
  const std::uint32_t flags = BigEndian(frame, xingAt + 4, 4);
  std::size_t at = xingAt + 8;
  if (flags & 1) at += 4;    // frames
  if (flags & 2) at += 4;    // bytes
  if (flags & 4) at += 100;  // table of contents
  if (flags & 8) at += 4;    // quality
  // The encoder's name (9 bytes), then revision, low pass, peak, two gains, flags and bit rate,
  // then the delays: 12 bits at the start, 12 at the end.
  if (frame.size() < at + 24) return std::nullopt;
  const std::string_view encoder = frame.substr(at, 4);
  if (encoder != "LAME" && encoder != "Lavf" && encoder != "Lavc") return std::nullopt;
  return BigEndian(frame, at + 21, 3) >> 12;
}

RecordingTrim FindMp3Trim(const RecordingBytes& read) {
  const std::uint64_t start = AfterId3Tags(read);
  const std::string window = read(start, kFrameSearchBytes + kFirstFrameBytes);
  for (std::size_t at = 0; at < kFrameSearchBytes && at + 4 <= window.size(); ++at) {
    const std::string_view rest = std::string_view(window).substr(at);
    const std::optional<Mp3Frame> frame = ReadMp3FrameHeader(rest);
    if (!frame || !ReadMp3FrameHeader(rest.substr(std::min(frame->bytes, rest.size())))) continue;
    const std::optional<std::int64_t> delay = EncoderDelayInXingFrame(rest, frame->xingAt);
    if (!delay) return {};
    return {TrimSource::kMp3Header, *delay + kMp3DecoderDelay, frame->sampleRate};
  }
  return {};
}

// ----- MP4

struct Box {
  std::uint64_t at = 0;    // of its contents
  std::uint64_t size = 0;  // of its contents
  std::string type;
};

// The boxes within [from, to), each given to `each` until it answers true; the one it chose.
template <class Each>
std::optional<Box> FindBox(const RecordingBytes& read, std::uint64_t from, std::uint64_t to,
                           int& budget, Each each) {
  for (std::uint64_t at = from; at + 8 <= to && budget-- > 0;) {
    const std::string head = read(at, 16);
    if (head.size() < 8) return std::nullopt;
    std::uint64_t size = BigEndian(head, 0, 4);
    std::uint64_t headSize = 8;
    if (size == 1) {
      if (head.size() < 16) return std::nullopt;
      size = BigEndian64(head, 8);
      headSize = 16;
    } else if (size == 0) {
      size = to - at;
    }
    if (size < headSize || size > to - at) return std::nullopt;
    const Box box{at + headSize, size - headSize, head.substr(4, 4)};
    if (each(box)) return box;
    at += size;
  }
  return std::nullopt;
}

std::optional<Box> ChildNamed(const RecordingBytes& read, const Box& parent, std::string_view type,
                              int& budget) {
  return FindBox(read, parent.at, parent.at + parent.size, budget,
                 [&](const Box& box) { return box.type == type; });
}

std::optional<Box> PathOfBoxes(const RecordingBytes& read, Box box,
                               std::initializer_list<std::string_view> path, int& budget) {
  for (const std::string_view type : path) {
    const std::optional<Box> child = ChildNamed(read, box, type, budget);
    if (!child) return std::nullopt;
    box = *child;
  }
  return box;
}

bool IsSoundTrack(const RecordingBytes& read, const Box& track, int& budget) {
  const std::optional<Box> handler = PathOfBoxes(read, track, {"mdia", "hdlr"}, budget);
  if (!handler) return false;
  const std::string bytes = read(handler->at, 12);
  return bytes.size() == 12 && bytes.compare(8, 4, "soun") == 0;
}

// The track's time scale (its media header's units per second).
std::int64_t TrackTimeScale(const RecordingBytes& read, const Box& track, int& budget) {
  const std::optional<Box> header = PathOfBoxes(read, track, {"mdia", "mdhd"}, budget);
  if (!header) return 0;
  const std::string bytes = read(header->at, 24);
  if (bytes.empty()) return 0;
  const std::size_t at = bytes[0] == 1 ? 20 : 12;  // after version, flags and the two dates
  return bytes.size() >= at + 4 ? BigEndian(bytes, at, 4) : 0;
}

// Where the track's first edit starts in its media, in the track's units; 0 for an empty edit
// (media time -1), which delays the sound rather than cutting its start.
std::int64_t FirstEditStart(const RecordingBytes& read, const Box& track, int& budget) {
  const std::optional<Box> edits = PathOfBoxes(read, track, {"edts", "elst"}, budget);
  if (!edits) return 0;
  const std::string bytes = read(edits->at, 8 + 20);
  if (bytes.size() < 8 || BigEndian(bytes, 4, 4) == 0) return 0;
  const bool wide = bytes[0] == 1;
  if (bytes.size() < (wide ? 24U : 16U)) return 0;
  const std::int64_t mediaTime = wide ? static_cast<std::int64_t>(BigEndian64(bytes, 16))
                                      : static_cast<std::int32_t>(BigEndian(bytes, 12, 4));
  return std::max<std::int64_t>(0, mediaTime);
}

RecordingTrim FindMp4Trim(const RecordingBytes& read) {
  const std::string head = read(4, 4);
  if (head != "ftyp") return {};
  int budget = kMostBoxes;
  const std::optional<Box> movie =
      FindBox(read, 0, UINT64_MAX, budget, [](const Box& box) { return box.type == "moov"; });
  if (!movie) return {};
  RecordingTrim trim;
  FindBox(read, movie->at, movie->at + movie->size, budget, [&](const Box& box) {
    if (box.type != "trak" || !IsSoundTrack(read, box, budget)) return false;
    const std::int64_t scale = TrackTimeScale(read, box, budget);
    const std::int64_t start = FirstEditStart(read, box, budget);
    if (scale > 0 && start > 0) trim = {TrimSource::kMp4EditList, start, scale};
    return true;
  });
  return trim;
}

}  // namespace

double RecordingTrim::LeadingSeconds() const {
  return unitsPerSecond > 0 ? static_cast<double>(leadingUnits) / unitsPerSecond : 0.0;
}

std::int64_t RecordingTrim::LeadingSamplesAt(int rate) const {
  return std::llround(LeadingSeconds() * rate);
}

RecordingTrim FindRecordingTrim(const RecordingBytes& read) {
  const RecordingTrim mp4 = FindMp4Trim(read);
  return mp4.source != TrimSource::kNone ? mp4 : FindMp3Trim(read);
}

RecordingTrim FindRecordingTrimOfFile(const std::filesystem::path& file) {
  // Opening a FIFO or a device would wait for whatever writes to it, on the caller's thread.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return FindRecordingTrim([&](std::uint64_t offset, std::size_t length) {
    std::string bytes(length, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in) return std::string();
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
  });
}

}  // namespace vellumo
