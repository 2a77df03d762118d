#include "qt/audio_playback.h"

#include <gst/gst.h>

#include <QMetaObject>

#include <algorithm>
#include <utility>

#include "lesson/recording_trim.h"
#include "qt/gstreamer_start.h"

namespace vellumo::qt {
namespace {

// playbin's flags: audio, with the volume applied in the pipeline; no video, no subtitles.
constexpr int kPlayAudio = 1 << 1;
constexpr int kSoftVolume = 1 << 4;

constexpr std::int64_t kNsPerMs = 1000000;

// A sound card's sink takes 10 ms at a time by default, in a 200 ms buffer: a hundred wake-ups a
// second of the sound server, which a player without pictures to keep in step does not need.
// 40 ms at a time in 400 ms costs a quarter of them; a pause or a seek still takes effect at once.
constexpr gint64 kSinkBufferUs = 400000;
constexpr gint64 kSinkSegmentUs = 40000;

void GiveSoundCardSinksLongerSegments(GstElement* /*playbin*/, GstElement* element,
                                      gpointer /*unused*/) {
  GObjectClass* type = G_OBJECT_GET_CLASS(element);
  if (g_object_class_find_property(type, "buffer-time") == nullptr ||
      g_object_class_find_property(type, "latency-time") == nullptr) {
    return;
  }
  g_object_set(element, "buffer-time", kSinkBufferUs, "latency-time", kSinkSegmentUs, nullptr);
}

// The messages `Handle` acts on. The many others (every element's state changes, tags, stream
// status) would each wake the GUI thread for nothing.
bool IsHandled(GstMessageType type) {
  return type == GST_MESSAGE_ASYNC_DONE || type == GST_MESSAGE_DURATION_CHANGED ||
         type == GST_MESSAGE_EOS || type == GST_MESSAGE_ERROR;
}

}  // namespace

AudioPlayback::AudioPlayback(std::string sink) : sink_(std::move(sink)) {}

void AudioPlayback::MakePipeline() {
  // GStreamer starts when the first recording opens: it takes longer than both windows to start.
  StartGStreamer();
  playbin_ = gst_element_factory_make("playbin", nullptr);
  if (playbin_ == nullptr) return;
  gst_object_ref_sink(playbin_);
  leadIn_ = std::make_unique<GstreamerLeadIn>(playbin_);
  g_object_set(playbin_, "flags", kPlayAudio | kSoftVolume, nullptr);
  g_signal_connect(playbin_, "element-setup", G_CALLBACK(GiveSoundCardSinksLongerSegments),
                   nullptr);
  if (GstElement* stretch = gst_element_factory_make("scaletempo", nullptr)) {
    g_object_set(playbin_, "audio-filter", stretch, nullptr);
  }
  if (!sink_.empty()) {
    GError* error = nullptr;
    GstElement* bin = gst_parse_bin_from_description(sink_.c_str(), TRUE, &error);
    if (bin != nullptr) g_object_set(playbin_, "audio-sink", bin, nullptr);
    g_clear_error(&error);
  }
  GstBus* bus = gst_element_get_bus(playbin_);
  gst_bus_set_sync_handler(
      bus,
      [](GstBus* from, GstMessage* message, gpointer self) {
        return static_cast<GstBusSyncReply>(OnBusMessage(from, message, self));
      },
      this, nullptr);
  gst_object_unref(bus);
}

AudioPlayback::~AudioPlayback() {
  if (playbin_ == nullptr) return;
  gst_element_set_state(playbin_, GST_STATE_NULL);
  GstBus* bus = gst_element_get_bus(playbin_);
  gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
  gst_object_unref(bus);
  gst_object_unref(playbin_);
}

int AudioPlayback::OnBusMessage(void* /*bus*/, GstMessage* message, void* self) {
  if (!IsHandled(GST_MESSAGE_TYPE(message))) {
    gst_message_unref(message);
    return GST_BUS_DROP;
  }
  auto* playback = static_cast<AudioPlayback*>(self);
  // Runs on whichever thread posted it; the message is handled on the GUI thread, or freed with
  // the call when the playback is gone first.
  std::shared_ptr<GstMessage> held(message, gst_message_unref);
  const std::uint64_t generation = playback->generation_.load();
  QMetaObject::invokeMethod(
      playback,
      [playback, held, generation] {
        if (generation == playback->generation_.load()) playback->Handle(held.get());
      },
      Qt::QueuedConnection);
  return GST_BUS_DROP;
}

void AudioPlayback::Open(const std::string& path) {
  if (playbin_ == nullptr) MakePipeline();
  if (playbin_ == nullptr) return;
  gst_element_set_state(playbin_, GST_STATE_NULL);
  ++generation_;
  gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
  uri_ = uri != nullptr ? uri : "";
  g_free(uri);
  prerolled_ = failed_ = atEnd_ = false;
  durationMs_ = lastPositionMs_ = 0;
  pendingSeekMs_ = -1;
  if (rate_ != 1.0) pendingSeekMs_ = 0;  // the rate is given with a seek once it can be
  // A few header bytes, read as the recording opens: the same read the pipeline makes next.
  leadIn_->Expect(FindRecordingTrimOfFile(path));
  g_object_set(playbin_, "uri", uri_.c_str(), "volume", volume_, nullptr);
  if (onLoading) onLoading();
  Play();
}

void AudioPlayback::Play() {
  if (playbin_ == nullptr || uri_.empty()) return;
  if (failed_) return;
  if (atEnd_) {
    atEnd_ = false;
    SeekTo(0);
  }
  gst_element_set_state(playbin_, GST_STATE_PLAYING);
  ReportState(State::kPlaying);
}

void AudioPlayback::Pause() {
  if (playbin_ == nullptr || uri_.empty() || failed_) return;
  gst_element_set_state(playbin_, GST_STATE_PAUSED);
  ReportState(State::kPaused);
}

void AudioPlayback::Stop() {
  if (playbin_ == nullptr || uri_.empty() || failed_) return;
  gst_element_set_state(playbin_, GST_STATE_PAUSED);
  atEnd_ = false;
  SeekTo(0);
  ReportState(State::kStopped);
}

std::int64_t AudioPlayback::Position() const {
  if (pendingSeekMs_ >= 0) return pendingSeekMs_;
  if (playbin_ == nullptr || !prerolled_) return 0;
  if (atEnd_) return durationMs_;
  gint64 ns = 0;
  // A query the pipeline cannot answer this moment (paused, on its way to a state) leaves the
  // position where it was last read, not at the recording's start.
  if (gst_element_query_position(playbin_, GST_FORMAT_TIME, &ns) && ns >= 0) {
    lastPositionMs_ = std::max<std::int64_t>(0, ns - leadIn_->LeftNs()) / kNsPerMs;
  }
  return lastPositionMs_;
}

void AudioPlayback::SetPosition(std::int64_t ms) {
  if (uri_.empty() || failed_) return;
  atEnd_ = false;
  SeekTo(std::max<std::int64_t>(0, ms));
}

void AudioPlayback::SetRate(double rate) {
  if (rate <= 0.0 || rate == rate_) return;
  const std::int64_t at = Position();
  rate_ = rate;
  if (!uri_.empty() && !failed_) SeekTo(at);
}

void AudioPlayback::SetVolume(double volume) {
  volume_ = volume;  // given to the pipeline with each recording
  if (playbin_ != nullptr) g_object_set(playbin_, "volume", volume_, nullptr);
}

void AudioPlayback::SeekTo(std::int64_t ms) {
  pendingSeekMs_ = ms;
  lastPositionMs_ = ms;     // where it stands until the pipeline answers again
  if (!prerolled_) return;  // applied when the pipeline is ready
  const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
  if (!gst_element_seek(playbin_, rate_, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET,
                        ms * kNsPerMs + leadIn_->LeftNs(), GST_SEEK_TYPE_NONE,
                        GST_CLOCK_TIME_NONE)) {
    pendingSeekMs_ = -1;
  }
  // Otherwise the position reads as the target until the seek is done.
}

void AudioPlayback::QueryDuration() {
  gint64 ns = 0;
  if (!gst_element_query_duration(playbin_, GST_FORMAT_TIME, &ns) || ns <= 0) return;
  durationMs_ = std::max<std::int64_t>(0, ns - leadIn_->LeftNs()) / kNsPerMs;
  if (onDuration) onDuration(durationMs_);
}

void AudioPlayback::Prerolled() {
  QueryDuration();
  if (prerolled_) {
    pendingSeekMs_ = -1;  // a seek is done
    return;
  }
  prerolled_ = true;
  if (onOpened) onOpened();
  if (pendingSeekMs_ >= 0) SeekTo(pendingSeekMs_);
}

void AudioPlayback::ReportState(State state) {
  state_ = state;
  if (onPlayState) onPlayState(state);
}

void AudioPlayback::Handle(GstMessage* message) {
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ASYNC_DONE:
      Prerolled();
      break;
    case GST_MESSAGE_DURATION_CHANGED:
      QueryDuration();
      break;
    case GST_MESSAGE_EOS:
      // Stopped there: a seek then waits for play, as everywhere else the program is paused.
      gst_element_set_state(playbin_, GST_STATE_PAUSED);
      atEnd_ = true;
      ReportState(State::kStopped);
      break;
    case GST_MESSAGE_ERROR:
      // Nothing to play: the pipeline lets go of the file, and the next recording opens afresh.
      failed_ = true;
      pendingSeekMs_ = -1;
      gst_element_set_state(playbin_, GST_STATE_NULL);
      ++generation_;
      ReportState(State::kStopped);
      break;
    default:
      break;
  }
}

}  // namespace vellumo::qt
