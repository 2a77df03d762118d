// What GStreamer leaves of a recording's lead-in, so that the Qt front end places the recording on
// its true timeline as every other player does. GStreamer's demuxer follows an M4A's edit list;
// its MP3 parser skips the encoder delay only for headers it trusts (LAME's own, not ffmpeg's), and
// marks the frames it cuts with clipping meta, which is watched for here.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "lesson/recording_trim.h"

using GstElement = struct _GstElement;

namespace vellumo::qt {

class GstreamerLeadIn {
 public:
  // Watches the parsers that `pipeline` (a playbin or a decodebin) makes from now on.
  explicit GstreamerLeadIn(GstElement* pipeline);
  GstreamerLeadIn(const GstreamerLeadIn&) = delete;
  GstreamerLeadIn& operator=(const GstreamerLeadIn&) = delete;

  // A new recording opens; its header said `trim`.
  void Expect(const RecordingTrim& trim);
  // The part of what the pipeline gives, in nanoseconds, that lies before the true timeline's
  // start. Known once the first sound has passed the parser.
  std::int64_t LeftNs() const;

 private:
  // Set by the parser's streaming thread when it cuts the lead-in itself.
  std::shared_ptr<std::atomic<bool>> cut_ = std::make_shared<std::atomic<bool>>(false);
  std::atomic<std::int64_t> leadNs_{0};
  std::atomic<bool> demuxerCuts_{false};
};

}  // namespace vellumo::qt
