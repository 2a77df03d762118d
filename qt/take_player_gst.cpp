/*
 * Each take gets a fresh pipeline: playTake tears down the previous one, installs a bus handler,
 * queues the samples and the end of stream, then starts playing. The handler only queues a call to
 * the GUI thread, where the play number decides whether that ending still counts. stopTake serves
 * the destructor, a new take and the ending itself; it raises the number, so a take stopped early
 * does not call `finished`.
 */
#include "qt/take_player_gst.h"

#include <gst/app/gstappsrc.h>

#include <cstring>

#include "lesson/sound_decoder.h"
#include "qt/gstreamer_start.h"
#include "qt/gui_thread.h"

namespace vellumo::qt {
namespace {

constexpr const char* kPipeline =
    "appsrc name=source format=time "
    "caps=audio/x-raw,format=F32LE,channels=1,rate=16000,layout=interleaved ! "
    "audioconvert ! audioresample ! autoaudiosink";
static_assert(kDecodedSoundRate == 16000, "the pipeline's caps name the rate");

// Owned by the bus handler and deleted by its destroy callback when the handler is replaced or the
// bus goes.
struct Ending {
  QObject* context;
  GstTakePlayer* player;
  std::uint64_t play;
  std::function<void()> finished;
};

}  // namespace

GstTakePlayer::~GstTakePlayer() {
  stopTake();
}

void GstTakePlayer::stopTake() {
  // Raised even without a pipeline, so an ending already queued no longer matches.
  ++plays_;
  if (pipeline_ == nullptr) return;
  // Going to NULL stops the streaming threads before the handler and its Ending are taken away.
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  GstBus* bus = gst_element_get_bus(pipeline_);
  gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
  gst_object_unref(bus);
  gst_object_unref(pipeline_);
  pipeline_ = nullptr;
}

void GstTakePlayer::playTake(std::vector<float> samples, std::function<void()> finished) {
  stopTake();
  StartGStreamer();
  GError* error = nullptr;
  pipeline_ = gst_parse_launch(kPipeline, &error);
  g_clear_error(&error);
  if (pipeline_ == nullptr || samples.empty()) {
    finished();
    return;
  }
  const std::uint64_t play = plays_;
  // The end (or a failure) is seen on a streaming thread and reported on the GUI thread.
  auto* ending = new Ending{&context_, this, play, std::move(finished)};
  GstBus* bus = gst_element_get_bus(pipeline_);
  gst_bus_set_sync_handler(
      bus,
      [](GstBus*, GstMessage* message, gpointer data) {
        auto* end = static_cast<Ending*>(data);
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS ||
            GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
          OnGuiThread(end->context,
                      [player = end->player, play = end->play, finished = end->finished] {
                        // The first take has number 1; its ending passes while plays_ is 1, and
                        // stopTake then makes it 2, so a second message from the same take is
                        // dropped.
                        if (play != player->plays_) return;
                        player->stopTake();
                        finished();
                      });
        }
        return GST_BUS_PASS;
      },
      ending, [](gpointer data) { delete static_cast<Ending*>(data); });
  gst_object_unref(bus);
  GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline_), "source");
  const gsize bytes = samples.size() * sizeof(float);
  GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
  gst_buffer_fill(buffer, 0, samples.data(), bytes);
  // The push takes over the buffer's reference, which is why only `source` is released here.
  gst_app_src_push_buffer(GST_APP_SRC(source), buffer);
  gst_app_src_end_of_stream(GST_APP_SRC(source));
  gst_object_unref(source);
  gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

}  // namespace vellumo::qt
