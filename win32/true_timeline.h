// A decoder's sound moved onto the recording's true timeline, which starts where the encoder's
// input started: the leading part the file carries (lesson/recording_trim.h says how long) is
// dropped and every time stamp moved back by it, unless the decoder has already left it out.
//
// What each decoder is taken to do. Under wine, DirectShow and Media Foundation both hand MP3 and
// M4A to GStreamer, and were measured doing the same; Windows itself cannot be tried here.
// - MP3: a decoder that reads no LAME header gives the encoder's delay as sound from time 0 and
//   counts it in its duration, a whole number of MP3 frames. Windows' DirectShow MP3 filters and
//   Media Foundation's MP3 source are taken to be such, and so is GStreamer under wine for a
//   header that ffmpeg wrote ("Lavc"). GStreamer leaves the delay out for LAME's own header, and
//   its duration shows it: the length of the encoder's input, rarely a whole number of frames.
//   That duration is the check, so an MP3 is never cut twice. (A decoder that guessed its
//   duration from the bit rate would be taken to have left the delay out.)
// - M4A: a decoder's clock is taken to count the priming. GStreamer under wine leaves the
//   priming samples out but stamps the first sample it gives at the edit list's start: moved
//   back, its stamps need nothing dropped. A decoder that gives the priming from time 0 (Media
//   Foundation on Windows is taken to, reading no edit list) has them dropped. One that stamped
//   the priming before 0 would be moved back twice; none here does.
// A decoder is asked for the true time a seek wants. One whose seeks count the leading part
// starts that much early, and the caller passes over what lies before the time it asked for;
// one that seeks on the true timeline (GStreamer under wine, for an M4A) starts right there.
// Nothing is lost either way.
#pragma once

#include <cstdint>
#include <span>

#include "lesson/recording_trim.h"
#include "win32/sound_decoders.h"

namespace vellumo::win32 {

// Whether `seconds` of an MP3 at `rate` are a whole number of its frames: what a decoder gives
// that decodes every frame. True when the decoder cannot tell (0 seconds).
bool IsWholeMp3Frames(double seconds, int rate);

class TrueTimeline {
 public:
  explicit TrueTimeline(const RecordingTrim& trim) : trim_(trim) {}

  // The decoder's format, before any piece: whether the decoder left the leading part out.
  void Opened(const SoundFormat& format);
  // The decoder's clock ahead of the true timeline, in seconds.
  double LeadSeconds() const { return lead_; }
  // `samples` the decoder stamped `atSeconds`, handed to `pieces` at their true time, less any
  // that lie before the true start; what `pieces` answers (true, too, for a piece wholly before
  // the start, so that the decoding goes on).
  bool HandOn(std::span<const std::int16_t> samples, double atSeconds,
              const SoundPieces& pieces) const;

 private:
  RecordingTrim trim_;
  SoundFormat format_;
  double lead_ = 0;
};

}  // namespace vellumo::win32
