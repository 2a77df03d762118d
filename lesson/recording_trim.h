// Where a recording's true timeline lies in what a decoder gives of it. An MP3 encoder puts its
// delay before the first sample of its input and says how long it is in the LAME/Xing header of
// the first frame; an AAC encoder primes its decoder, and the MP4 file's edit list says where the
// input starts. Players that skip these (as ffmpeg does) and ones that do not would place every
// line, word and page of a lesson differently; each front end takes what its decoder leaves
// from here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace vellumo {

enum class TrimSource {
  kNone,         // nothing to skip, or nothing found that says so
  kMp3Header,    // the LAME/Xing header: encoder delay, plus the MP3 decoder's own 529 samples
  kMp4EditList,  // the first edit of the sound track's edit list
};

struct RecordingTrim {
  TrimSource source = TrimSource::kNone;
  std::int64_t leadingUnits = 0;    // decoded sound before the timeline's start, never negative
  std::int64_t unitsPerSecond = 0;  // of `leadingUnits` (the MP3's rate; the track's time scale)

  // The leading part in seconds, and in samples at `rate`, rounded to the nearest.
  double LeadingSeconds() const;
  std::int64_t LeadingSamplesAt(int rate) const;
};

// Up to `length` bytes of the recording from `offset` on; fewer at its end, none past it.
using RecordingBytes = std::function<std::string(std::uint64_t offset, std::size_t length)>;

// What the recording's header says; kNone for anything else, a damaged header included.
RecordingTrim FindRecordingTrim(const RecordingBytes& read);
// The same for a file of the host; kNone when it cannot be read.
RecordingTrim FindRecordingTrimOfFile(const std::filesystem::path& file);

}  // namespace vellumo
