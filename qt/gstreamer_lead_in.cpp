/*
 * Finds how much of a recording's lead-in is left in the sound the pipeline gives. Audio parsers
 * added to the pipeline get a probe on their output, which sets a shared flag once a buffer says
 * its start is clipped. LeftNs answers zero if that flag is set or the trim came from an MP4 edit
 * list, and the header's lead-in otherwise. Expect clears the flag, so it has to come before the
 * new recording's buffers reach the parser.
 */
#include "qt/gstreamer_lead_in.h"

#include <gst/audio/audio.h>
#include <gst/gst.h>

#include <cmath>
#include <cstring>

namespace vellumo::qt {
namespace {

using Watched = std::shared_ptr<std::atomic<bool>>;

// The parser marks the first frames it cuts; after a few frames there is nothing more to see.
constexpr int kFramesLookedAt = 8;

struct ParserProbe {
  Watched cut;
  int framesLeft = kFramesLookedAt;
};

GstPadProbeReturn LookForCutFrames(GstPad* /*pad*/, GstPadProbeInfo* info, gpointer data) {
  auto* probe = static_cast<ParserProbe*>(data);
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  const GstAudioClippingMeta* clipping =
      buffer != nullptr ? gst_buffer_get_audio_clipping_meta(buffer) : nullptr;
  if (clipping != nullptr && clipping->start > 0) {
    probe->cut->store(true);
    return GST_PAD_PROBE_REMOVE;
  }
  // Counting from 8, seven buffers without the mark keep the probe and the eighth takes it off.
  return --probe->framesLeft > 0 ? GST_PAD_PROBE_OK : GST_PAD_PROBE_REMOVE;
}

bool IsAudioParser(GstElement* element) {
  GstElementFactory* factory = gst_element_get_factory(element);
  const gchar* kind = factory != nullptr ? gst_element_factory_get_klass(factory) : nullptr;
  return kind != nullptr && std::strstr(kind, "Parser") != nullptr &&
         std::strstr(kind, "Audio") != nullptr;
}

void WatchParser(GstBin* /*bin*/, GstBin* /*sub*/, GstElement* element, gpointer data) {
  if (!IsAudioParser(element)) return;
  GstPad* out = gst_element_get_static_pad(element, "src");
  if (out == nullptr) return;
  auto* probe = new ParserProbe{*static_cast<Watched*>(data)};
  gst_pad_add_probe(out, GST_PAD_PROBE_TYPE_BUFFER, LookForCutFrames, probe,
                    [](gpointer held) { delete static_cast<ParserProbe*>(held); });
  gst_object_unref(out);
}

}  // namespace

GstreamerLeadIn::GstreamerLeadIn(GstElement* pipeline) {
  // The handler holds its own share of the flag, so a pipeline that outlives this object still has
  // a flag to write to.
  g_signal_connect_data(
      pipeline, "deep-element-added", G_CALLBACK(WatchParser), new Watched(cut_),
      [](gpointer held, GClosure*) { delete static_cast<Watched*>(held); }, GConnectFlags{});
}

void GstreamerLeadIn::Expect(const RecordingTrim& trim) {
  cut_->store(false);
  demuxerCuts_ = trim.source == TrimSource::kMp4EditList;
  leadNs_ = std::llround(trim.LeadingSeconds() * 1e9);
}

std::int64_t GstreamerLeadIn::LeftNs() const {
  return demuxerCuts_ || cut_->load() ? 0 : leadNs_.load();
}

}  // namespace vellumo::qt
