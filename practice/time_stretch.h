// Speech played slower or faster at its own pitch, for a player that is handed the decoded
// recording rather than a pipeline that stretches it. The recording is read in overlapping pieces
// that are laid down further apart or closer together than they were read; each piece is taken a
// little earlier or later than its ideal place, wherever its waveform best continues the piece
// before, so that the joins make no clicks and no echo (waveform-similarity overlap-add).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vellumo {

class TimeStretch {
 public:
  TimeStretch(int sampleRate, int channels);

  // Media time per second heard; 1 passes the recording through sample for sample.
  void setRate(double rate);
  double rate() const { return rate_; }
  // Reading goes on from `frame` of the recording: what was prepared is let go (a seek).
  void seek(std::int64_t frame);
  // The frame of the recording that the next frame written belongs to.
  double position() const;

  // What of the recording is at hand: interleaved 16-bit samples from frame `first` on, as far as
  // they are decoded (a player streaming it holds a stretch around where it plays).
  struct Held {
    std::span<const std::int16_t> samples;
    std::int64_t first = 0;
  };

  // Writes up to out.size() / channels frames, read from what is `held`, which must start a
  // second or so before position(). Fewer when no more frames are held yet, or none at all once
  // the recording is `complete` there.
  std::size_t render(Held held, bool complete, std::span<std::int16_t> out);

 private:
  // The sample of `channel` at `frame` of the recording; silence outside what is held.
  float SampleAt(const Held& held, std::int64_t frame, int channel) const;
  std::int64_t BestStart(const Held& held, std::int64_t ideal) const;
  void LayDownPiece(const Held& held, std::int64_t start);

  int channels_;
  int pieceFrames_;   // the length of a piece, about 30 ms
  int searchFrames_;  // how far a piece may move from its ideal place, about 12 ms
  std::vector<float> window_;
  double rate_ = 1.0;
  double ideal_ = 0;                 // where the next piece ideally starts in the recording
  std::int64_t continuation_ = -1;   // where the last piece laid down would have gone on
  std::vector<float> tail_;          // the last piece's second half, to overlap the next one
  std::vector<std::int16_t> ready_;  // laid down, not yet written out
  std::size_t readyFrom_ = 0;
};

}  // namespace vellumo
