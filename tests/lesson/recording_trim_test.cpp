/*
 * Checks how much of a recording's start is to be skipped, as read from its MP3 or MP4 headers.
 * Small builders assemble files byte by byte in memory, and tables of cases pair each file with
 * the trim expected of it. TrimOf serves those bytes to FindRecordingTrim through a read callback,
 * and ExpectTrims compares the source, the length and the rate. The last tests go through
 * FindRecordingTrimOfFile instead, with real paths.
 */
#include "lesson/recording_trim.h"

#include <gtest/gtest.h>
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace vellumo {
namespace {

// Writes the low `bytes` bytes of the value, highest first, as both MP3 and MP4 headers store
// numbers. Higher bits are dropped.
std::string Be(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

RecordingTrim TrimOf(const std::string& file) {
  return FindRecordingTrim([&](std::uint64_t offset, std::size_t length) {
    // A read that crosses the end comes back short, and one past the end comes back empty; without
    // the check, substr would throw for an offset beyond the size.
    return offset >= file.size() ? std::string() : file.substr(offset, length);
  });
}

struct TrimCase {
  const char* name;
  std::string file;
  RecordingTrim expected;
};

void ExpectTrims(const std::vector<TrimCase>& cases) {
  // The checks are EXPECTs with the case's name, so one failing case does not hide the others.
  for (const TrimCase& c : cases) {
    const RecordingTrim trim = TrimOf(c.file);
    EXPECT_EQ(trim.source, c.expected.source) << c.name;
    EXPECT_EQ(trim.leadingUnits, c.expected.leadingUnits) << c.name;
    EXPECT_EQ(trim.unitsPerSecond, c.expected.unitsPerSecond) << c.name;
  }
}

// ----- MP3, written as encoders write their first frame

struct Mp3Shape {
  std::uint32_t header;  // a layer III frame header
  // The whole frame, header included: the next frame's header must start this many bytes on.
  std::size_t frameBytes;
  // Bytes between the four-byte header and the place of the Xing tag; it depends on the MPEG
  // version and on mono or stereo.
  std::size_t sideInfo;
};
// 64 kbps mono MPEG-1 at 44.1 kHz, 32 kbps mono MPEG-2 at 16 kHz with padding, 32 kbps stereo
// MPEG-2 at 22.05 kHz, 16 kbps mono MPEG-2.5 at 8 kHz.
constexpr Mp3Shape kMpeg1Mono{0xFFFB50C4, 208, 17};
// 0x200 is the padding bit, which adds one byte: 72 * 32000 / 16000 + 1 = 145.
constexpr Mp3Shape kMpeg2Mono{0xFFF348C4 | 0x200, 145, 9};
constexpr Mp3Shape kMpeg2Stereo{0xFFF34004, 104, 17};
constexpr Mp3Shape kMpeg25Mono{0xFFE328C4, 144, 9};

std::string Mp3Frame(const Mp3Shape& shape, const std::string& body) {
  std::string frame = Be(shape.header, 4) + std::string(shape.sideInfo, '\0') + body;
  // Zeros fill the frame up to its stated length, so that a frame appended after it starts where
  // the header says. The max keeps a longer body from being cut.
  frame.resize(std::max(frame.size(), shape.frameBytes), '\0');
  return frame;
}

// A Xing header with frame count and byte count, then the LAME extension naming `encoder`.
std::string XingBody(const std::string& tag, const std::string& encoder, int delay, int padding) {
  // Flags 3 announce just the frame count and the byte count, so the encoder's name follows
  // directly after these 16 bytes.
  std::string body = tag + Be(3, 4) + Be(200, 4) + Be(40000, 4);
  // The name field is nine bytes wide. A longer `encoder` would make the unsigned subtraction wrap
  // round.
  body += encoder + std::string(9 - encoder.size(), ' ');
  body += std::string(12, '\0');  // revision, low pass, peak, gains, flags, bit rate
  // Two 12-bit numbers share three bytes: delay 576 and padding 592 become 24 02 50.
  body += Be((static_cast<std::uint32_t>(delay) << 12) | static_cast<std::uint32_t>(padding), 3);
  return body + std::string(12, '\0');
}

// `size` leaves out the ten-byte header and the ten-byte footer, as the ID3v2 size field does, so
// a footer adds ten bytes that only the flag 0x10 reveals.
std::string Id3Tag(std::size_t size, bool footer = false) {
  std::string tag = "ID3" + std::string(1, '\x04') + std::string(1, '\0') +
                    std::string(1, footer ? '\x10' : '\0');
  // Seven bits to a byte, the top bit clear: 300 is written 00 00 02 2C.
  for (int i = 3; i >= 0; --i) tag += static_cast<char>((size >> (7 * i)) & 0x7F);
  return tag + std::string(size + (footer ? 10 : 0), 'x');
}

// The tag takes 45 bytes, so the first frame starts at offset 45.
std::string Lavc16k() {
  return Id3Tag(35) + Mp3Frame(kMpeg2Mono, XingBody("Info", "Lavc59.37", 576, 592)) +
         Mp3Frame(kMpeg2Mono, "");
}

std::vector<TrimCase> Mp3Cases() {
  const auto frames = [](const Mp3Shape& shape, const std::string& body) {
    return Mp3Frame(shape, body) + Mp3Frame(shape, "") + Mp3Frame(shape, "");
  };
  const RecordingTrim none{};
  // The expected units are the encoder's delay plus 529 for the decoder: 576 gives 1105 and 1152
  // gives 1681, while the padding at the end does not count. The stray sync has no frame header
  // 208 bytes on, where its own header would put the next. The cut-off frame ends at byte 50,
  // before its delay field at byte 58.
  return {
      {"LavcAt16kHzAfterAnId3Tag", Lavc16k(), {TrimSource::kMp3Header, 1105, 16000}},
      {"LameAt44kHz",
       frames(kMpeg1Mono, XingBody("Info", "LAME3.100", 576, 1000)),
       {TrimSource::kMp3Header, 1105, 44100}},
      {"LavfVbrStereoAt22kHz",
       frames(kMpeg2Stereo, XingBody("Xing", "Lavf", 1152, 0)),
       {TrimSource::kMp3Header, 1681, 22050}},
      {"Mpeg25At8kHz",
       frames(kMpeg25Mono, XingBody("Info", "LAME3.99r", 576, 0)),
       {TrimSource::kMp3Header, 1105, 8000}},
      {"TwoTagsOneWithAFooter",
       Id3Tag(20, true) + Id3Tag(300) + frames(kMpeg1Mono, XingBody("Info", "LAME", 576, 0)),
       {TrimSource::kMp3Header, 1105, 44100}},
      {"AStraySyncInTheTagsPaddingIsNoFrame",
       std::string("\xFF\xFB\x50\xC4junk", 8) +
           frames(kMpeg1Mono, XingBody("Info", "LAME3.100", 576, 0)),
       {TrimSource::kMp3Header, 1105, 44100}},
      {"AnEncoderNotKnownToWriteTheDelays", frames(kMpeg1Mono, XingBody("Info", "GOGO", 576, 0)),
       none},
      {"XingWithoutALameExtension",
       frames(kMpeg1Mono, "Xing" + Be(1, 4) + Be(200, 4) + std::string(30, '\0')), none},
      {"NoXingFrame", frames(kMpeg1Mono, "plain sound"), none},
      {"XingInTheWrongPlaceForStereo",
       frames(kMpeg2Stereo, std::string(8, '\0') + XingBody("Info", "LAME", 576, 0)), none},
      {"AFirstFrameCutOff",
       Mp3Frame(kMpeg1Mono, XingBody("Info", "LAME3.100", 576, 0)).substr(0, 50), none},
      {"AnId3TagLongerThanTheFile", Id3Tag(10).substr(0, 10) + std::string(5, 'x'), none},
      {"Empty", "", none},
  };
}

TEST(RecordingTrim, Mp3HeadersGiveTheEncoderAndDecoderDelay) {
  ExpectTrims(Mp3Cases());
}

TEST(RecordingTrim, TheLeadingPartIsGivenInSecondsAndAtAnyRate) {
  const RecordingTrim trim = TrimOf(Lavc16k());
  EXPECT_DOUBLE_EQ(trim.LeadingSeconds(), 1105.0 / 16000);
  EXPECT_EQ(trim.LeadingSamplesAt(16000), 1105);
  // 1105 * 44100 / 16000 is about 3045.66, so cutting off the fraction would give 3045.
  EXPECT_EQ(trim.LeadingSamplesAt(44100), 3046);  // 3045.5 rounded
  EXPECT_EQ(RecordingTrim{}.LeadingSamplesAt(16000), 0);
}

// ----- MP4, boxes as muxers write them

std::string Box(const std::string& type, const std::string& contents) {
  // The size counts its own four bytes and the type's four: 5000 bytes of contents make a box of
  // 5008.
  return Be(8 + contents.size(), 4) + type + contents;
}

std::string FullBox(const std::string& type, int version, const std::string& contents) {
  // The version is the top byte of this word; the 24 flag bits below it stay zero.
  return Box(type, Be(static_cast<std::uint64_t>(version) << 24, 4) + contents);
}

// `scale` is the track's units per second, in which the edit list's media time is counted. The
// edits stand before mdia, so a reader going in order meets the media time before the scale and
// the handler type.
std::string Track(const std::string& handler, std::uint32_t scale, const std::string& edits) {
  const std::string mdhd = FullBox("mdhd", 0, Be(0, 4) + Be(0, 4) + Be(scale, 4) + Be(9999, 4));
  const std::string hdlr = FullBox("hdlr", 0, Be(0, 4) + handler + std::string(12, '\0'));
  return Box("trak", Box("tkhd", std::string(84, '\0')) + edits + Box("mdia", mdhd + hdlr));
}

std::string EditList(int version, std::int64_t mediaTime, int entries = 1) {
  std::string list = Be(static_cast<std::uint64_t>(entries), 4);
  for (int i = 0; i < entries; ++i) {
    // Only the first entry carries the media time, so a reader that took a later one would find 0.
    const std::int64_t time = i == 0 ? mediaTime : 0;
    // Version 1 has 64-bit duration and time, version 0 has 32-bit ones. A time of -1 becomes all
    // one bits, which marks an empty edit.
    list += version == 1 ? Be(48000, 8) + Be(static_cast<std::uint64_t>(time), 8)
                         : Be(48000, 4) + Be(static_cast<std::uint32_t>(time), 4);
    // The playing rate 1.0 in 16.16 fixed point.
    list += Be(0x10000, 4);
  }
  return Box("edts", FullBox("elst", version, list));
}

std::string Mp4(const std::string& tracks, bool moovLast = false) {
  const std::string ftyp = Box("ftyp", "M4A " + Be(0, 4) + "M4A mp42isom");
  const std::string moov = Box("moov", FullBox("mvhd", 0, std::string(96, '\0')) + tracks);
  const std::string mdat = Box("mdat", std::string(5000, 's'));
  // With `moovLast` the reader has to step over the sound to reach the movie box.
  return moovLast ? ftyp + mdat + moov : ftyp + moov + mdat;
}

std::vector<TrimCase> Mp4Cases() {
  const RecordingTrim none{};
  const RecordingTrim priming{TrimSource::kMp4EditList, 1024, 16000};
  // The same movie box, its size given in the 64-bit form.
  const std::string moov = Mp4(Track("soun", 16000, EditList(0, 1024))).substr(28);
  // The 28 bytes of ftyp are already gone; this takes off the movie box's 8-byte header and the
  // 5008 bytes of mdat behind it.
  const std::string moovBody = moov.substr(8, moov.size() - 8 - 5008);
  // A size of 1 says that the real size follows the type in eight bytes, which makes the header 16
  // bytes long.
  const std::string wide = Box("ftyp", "M4A " + Be(0, 4) + "M4A mp42isom") + Be(1, 4) + "moov" +
                           Be(16 + moovBody.size(), 8) + moovBody;
  // Offset 144 is the size field of the trak box: 28 for ftyp, 8 for the moov header and 108 for
  // mvhd. The cut at 120 falls inside mvhd.
  return {
      {"AacPrimingInAVersion0List", Mp4(Track("soun", 16000, EditList(0, 1024))), priming},
      {"AVersion1ListAfterTheSound",
       Mp4(Track("soun", 44100, EditList(1, 2112)), true),
       {TrimSource::kMp4EditList, 2112, 44100}},
      {"TheSoundTrackAfterAPictureTrack",
       Mp4(Track("vide", 90000, EditList(0, 3000)) + Track("soun", 16000, EditList(0, 1024))),
       priming},
      {"AMovieBoxOfSixtyFourBitSize", wide, priming},
      {"TwoEditsTheFirstCounts", Mp4(Track("soun", 16000, EditList(0, 1024, 2))), priming},
      {"AnEmptyEditDelaysRatherThanCuts", Mp4(Track("soun", 16000, EditList(0, -1))), none},
      {"NoEditList", Mp4(Track("soun", 16000, "")), none},
      {"NoSoundTrack", Mp4(Track("vide", 90000, EditList(0, 3000))), none},
      {"ATrackLongerThanTheMovie",
       Mp4(Track("soun", 16000, EditList(0, 1024))).replace(144, 4, Be(0x7FFFFFFF, 4)), none},
      {"CutOffInTheMovieBox", Mp4(Track("soun", 16000, EditList(0, 1024))).substr(0, 120), none},
  };
}

TEST(RecordingTrim, Mp4EditListsGiveWhereTheSoundTrackStarts) {
  ExpectTrims(Mp4Cases());
}

TEST(RecordingTrim, AFileThatCannotBeReadHasNothingToSkip) {
  EXPECT_EQ(FindRecordingTrimOfFile("/no/such/recording.mp3").source, TrimSource::kNone);
  TempFolder folder;
  // A folder with a recording's name: the path exists, but has no bytes to read.
  folder.MakeFolder("Unit.mp3");
  EXPECT_EQ(FindRecordingTrimOfFile(folder.Path() / "Unit.mp3").source, TrimSource::kNone);
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
  // Nothing writes to it: opened, it would wait for ever.
  ASSERT_EQ(mkfifo((folder.Path() / "Unit.m4a").c_str(), 0600), 0);
  EXPECT_EQ(FindRecordingTrimOfFile(folder.Path() / "Unit.m4a").source, TrimSource::kNone);
#endif
}

TEST(RecordingTrim, AFileOfTheHostIsReadWhereItsHeaderSays) {
  TempFolder folder;
  folder.Write("Unit.mp3", Lavc16k());
  // The same bytes as in memory must give the same 1105, now with the tag skipped in a real file.
  const RecordingTrim trim = FindRecordingTrimOfFile(folder.Path() / "Unit.mp3");
  EXPECT_EQ(trim.source, TrimSource::kMp3Header);
  EXPECT_EQ(trim.leadingUnits, 1105);
}

}  // namespace
}  // namespace vellumo
