/*
 * Pulls sound from a GStreamer pipeline on a worker thread and posts each piece, or the failure
 * that ends the listening, to the GUI thread. Each start makes its own Job, whose stopped flag is
 * shared by the microphone, the worker's loop and the posted calls. Stopping only sets that flag;
 * the worker then takes its pipeline down itself.
 */
#include "qt/microphone_gst.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <chrono>
#include <vector>

#include "qt/gstreamer_start.h"

namespace vellumo::qt {
namespace {

constexpr GstClockTime kPullTimeout = 100 * GST_MSECOND;  // how soon a stop is seen
// Listen relies on this text: it finds the appsink by the name sink and reads the buffers as plain
// floats, which the fixed format and single channel allow. With sync=false pieces come as they
// arrive, not by the clock.
constexpr const char* kPipeline =
    "autoaudiosrc ! audioconvert ! audioresample ! "
    "audio/x-raw,format=F32LE,channels=1,rate=16000,layout=interleaved ! "
    "appsink name=sink sync=false max-buffers=64";

// What went wrong, from the first error on the bus; empty for none.
std::string ErrorOn(GstElement* pipeline) {
  GstBus* bus = gst_element_get_bus(pipeline);
  // Returns at once when no error waits, and discards messages of other kinds on the way.
  GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
  gst_object_unref(bus);
  if (message == nullptr) return {};
  GError* error = nullptr;
  gst_message_parse_error(message, &error, nullptr);
  std::string what = error != nullptr ? error->message : "the microphone failed";
  g_clear_error(&error);
  gst_message_unref(message);
  return what;
}

// Listens until `stopped`: each piece to `heard`; the first failure to `failed`, which ends it.
void Listen(const std::atomic<bool>& stopped, const std::function<void(std::vector<float>)>& heard,
            const std::function<void(std::string)>& failed) {
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(kPipeline, &error);
  if (pipeline == nullptr) {
    failed(error != nullptr ? error->message : "no sound source");
    g_clear_error(&error);
    return;
  }
  // This adds a reference, released below beside the pipeline's own.
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
  const auto started = std::chrono::steady_clock::now();
  bool any = false;
  if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    const std::string what = ErrorOn(pipeline);
    failed(what.empty() ? "the microphone cannot be opened" : what);
  } else {
    while (!stopped) {
      GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), kPullTimeout);
      // No sample may mean just that the timeout passed, so the bus is asked before the loop goes
      // on.
      if (sample == nullptr) {
        if (std::string what = ErrorOn(pipeline); !what.empty()) {
          failed(what);
          break;
        }
        // Counts only before the first piece: a later gap is no failure. It is checked after an
        // empty pull, so the report comes at the first one past 3000 ms.
        if (!any && std::chrono::steady_clock::now() - started >
                        std::chrono::milliseconds(GstMicrophone::kFirstSoundWithinMs)) {
          failed("the microphone gives no sound");
          break;
        }
        continue;
      }
      GstBuffer* buffer = gst_sample_get_buffer(sample);
      GstMapInfo map;
      if (buffer != nullptr && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const auto* samples = reinterpret_cast<const float*>(map.data);
        // Copied because the mapped memory is gone after the unmap; 6400 bytes make 1600 floats, a
        // tenth of a second.
        heard(std::vector<float>(samples, samples + map.size / sizeof(float)));
        any = true;
        gst_buffer_unmap(buffer, &map);
      }
      gst_sample_unref(sample);
    }
  }
  // GStreamer requires the NULL state before the last reference goes; failures after the launch
  // come through here too.
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(sink);
  gst_object_unref(pipeline);
}

}  // namespace

GstMicrophone::~GstMicrophone() {
  stopListening();
}

void GstMicrophone::startListening(std::function<void(std::span<const float>)> heard,
                                   std::function<void(const std::string&)> failed) {
  // A second start ends the first, whose pieces still queued are then dropped by their own job's
  // flag.
  stopListening();
  StartGStreamer();
  auto job = std::make_shared<Job>();
  job_ = job;
  QObject* context = &context_;
  workers_.Start([job, context, heard = std::move(heard), failed = std::move(failed)] {
    Listen(
        job->stopped,
        [&](std::vector<float> piece) {
          OnGuiThread(context, [job, heard, piece = std::move(piece)] {
            // Asked again on the GUI thread, since a piece posted before the stop may run after
            // it.
            if (!job->stopped) heard(piece);
          });
        },
        [&](std::string what) {
          OnGuiThread(context, [job, failed, what = std::move(what)] {
            if (!job->stopped) failed(what);
          });
        });
  });
}

void GstMicrophone::stopListening() {
  // Does not wait for the worker, which looks at the flag between pulls and keeps its own share of
  // the job after the reset.
  if (job_) job_->stopped = true;
  job_.reset();
}

}  // namespace vellumo::qt
