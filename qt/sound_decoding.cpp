/*
 * Decodes a recording to mono float samples on a worker thread and hands them on in pieces.
 * Samples go to `take` on that worker; progress and the final result are queued to the GUI thread.
 * One job is current at a time, and starting another stops it. Each job has its own shared stop
 * flag, which the decoding loop polls and each callback checks first, so a stopped job reports
 * nothing more, not even its end.
 */
#include "qt/sound_decoding.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "lesson/recording_trim.h"
#include "platform/host_file_system.h"
#include "qt/gstreamer_lead_in.h"
#include "qt/gstreamer_start.h"

namespace vellumo::qt {
namespace {

constexpr GstClockTime kPullTimeout = 100 * GST_MSECOND;  // how soon a stop is seen
constexpr auto kProgressEvery = std::chrono::milliseconds(250);

// The pipeline's description holds no outside text: the recording is given as a property.
constexpr const char* kPipeline =
    "uridecodebin name=source ! audioconvert ! audioresample ! "
    "audio/x-raw,format=F32LE,channels=1,rate=16000,layout=interleaved ! "
    "appsink name=sink sync=false max-buffers=64";
static_assert(kDecodedSoundRate == 16000, "the pipeline's caps name the rate");

// Decodes the file at `uri`, whose header said `trim`, to the end, from its true timeline's start;
// false when it cannot be decoded, or the job was stopped.
bool Decode(const std::string& uri, const RecordingTrim& trim,
            const std::function<void(std::span<const float>)>& take,
            const std::function<void(double)>& progress, const std::atomic<bool>& stopped) {
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(kPipeline, &error);
  if (pipeline == nullptr) {
    if (error != nullptr) g_error_free(error);
    return false;
  }
  GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "source");
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
  // Set up before the pipeline plays, so that it is in place when the first sound passes.
  GstreamerLeadIn leadIn(pipeline);
  leadIn.Expect(trim);
  g_object_set(source, "uri", uri.c_str(), nullptr);
  bool decoded = gst_element_set_state(pipeline, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
  auto lastProgress = std::chrono::steady_clock::now();
  gint64 duration = -1;
  bool any = false;
  // Known once the first sound has come through the parser, before any of it reaches the sink.
  std::int64_t leadLeft = -1;
  while (decoded && !stopped) {
    GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), kPullTimeout);
    // No sample means the end, an error or just the timeout. The bus is polled here for errors;
    // after a plain timeout the loop goes round and looks at `stopped` again.
    if (sample == nullptr) {
      if (gst_app_sink_is_eos(GST_APP_SINK(sink))) break;
      GstBus* bus = gst_element_get_bus(pipeline);
      GstMessage* failure = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
      gst_object_unref(bus);
      if (failure != nullptr) {
        gst_message_unref(failure);
        decoded = false;
      }
      continue;
    }
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (buffer != nullptr && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
      std::span<const float> samples(reinterpret_cast<const float*>(map.data),
                                     map.size / sizeof(float));
      if (leadLeft < 0) {
        // Nanoseconds to samples, rounded to the nearest: 25,056,689 ns is 400.9 samples at 16000
        // a second, so 401 are dropped.
        leadLeft = (leadIn.LeftNs() * kDecodedSoundRate + GST_SECOND / 2) / GST_SECOND;
      }
      // The lead may span buffers: with 401 left, a buffer of 256 is dropped whole, and the next
      // loses its first 145 samples and passes on 111.
      const auto skipped = static_cast<std::size_t>(
          std::min<std::int64_t>(leadLeft, static_cast<std::int64_t>(samples.size())));
      leadLeft -= static_cast<std::int64_t>(skipped);
      if (skipped < samples.size()) take(samples.subspan(skipped));
      any = true;
      const auto now = std::chrono::steady_clock::now();
      if (now - lastProgress >= kProgressEvery && GST_BUFFER_PTS_IS_VALID(buffer)) {
        lastProgress = now;
        // The duration may not be known at first, so it is asked for again until it is positive;
        // no progress is reported before that.
        if (duration <= 0) gst_element_query_duration(pipeline, GST_FORMAT_TIME, &duration);
        if (duration > 0) {
          progress(std::min(1.0, static_cast<double>(GST_BUFFER_PTS(buffer)) / duration));
        }
      }
      // The samples point into the mapped buffer, so `take` must copy whatever it wants to keep.
      gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
  }
  // The pipeline has to be brought to NULL, which ends its streaming, before the last reference is
  // dropped.
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(source);
  gst_object_unref(sink);
  gst_object_unref(pipeline);
  // A file that ends without yielding any sound counts as not decoded.
  return decoded && any && !stopped;
}

}  // namespace

GstSoundDecoder::~GstSoundDecoder() {
  // The workers are joined when the members are destroyed; without the stop, that would wait for
  // the rest of the recording.
  stopDecoding();
}

void GstSoundDecoder::decodeSound(std::string_view path,
                                  std::function<void(std::span<const float>)> take,
                                  std::function<void(double)> progress,
                                  std::function<void(bool)> finished) {
  stopDecoding();
  StartGStreamer();
  const std::filesystem::path file = ResolveHostPath(path);
  gchar* uri = gst_filename_to_uri(file.c_str(), nullptr);
  // A path that gives no URI becomes an empty text, and the failure is then reported through
  // `finished` like any other.
  const std::string uriText = uri != nullptr ? uri : "";
  g_free(uri);
  // Shared, because the worker and calls still queued need the flag after job_ has moved on to
  // another job.
  auto job = std::make_shared<Job>();
  job_ = job;
  QObject* context = &context_;
  workers_.Start(
      [=, take = std::move(take), progress = std::move(progress), finished = std::move(finished)] {
        // The trim is looked up inside the job, so the file's header is read off the GUI thread.
        const bool decoded = !uriText.empty() && Decode(
                                                     uriText, FindRecordingTrimOfFile(file),
                                                     [&](std::span<const float> samples) {
                                                       if (!job->stopped) take(samples);
                                                     },
                                                     [&](double done) {
                                                       OnGuiThread(context, [job, progress, done] {
                                                         if (!job->stopped) progress(done);
                                                       });
                                                     },
                                                     job->stopped);
        // The flag is checked when the queued call runs, so a stop made after queuing still
        // silences it.
        OnGuiThread(context, [job, finished, decoded] {
          if (!job->stopped) finished(decoded);
        });
      });
}

// Only raises the flag and does not wait: a piece already being handed to `take` may finish after
// this returns.
void GstSoundDecoder::stopDecoding() {
  if (job_) job_->stopped = true;
  job_.reset();
}

}  // namespace vellumo::qt
