// Recordings made for a test: a tone encoded by GStreamer, in whatever format the test needs.
#pragma once

#include <gst/gst.h>

#include <string>

#include "qt/gstreamer_start.h"

namespace vellumo::qt {

// Three seconds of a tone, encoded by `encoder` (a GStreamer description) to `path`.
inline bool MakeRecording(const std::string& encoder, const std::string& path) {
  StartGStreamer();
  const std::string description =
      "audiotestsrc num-buffers=30 samplesperbuffer=4410 ! audio/x-raw,rate=44100,channels=1 ! "
      "audioconvert ! audioresample ! " +
      encoder + " ! filesink location=\"" + path + "\"";
  GError* error = nullptr;
  GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
  if (pipeline == nullptr || error != nullptr) {
    g_clear_error(&error);
    if (pipeline != nullptr) gst_object_unref(pipeline);
    return false;
  }
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(pipeline);
  GstMessage* end = gst_bus_timed_pop_filtered(
      bus, 20 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  const bool made = end != nullptr && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
  if (end != nullptr) gst_message_unref(end);
  gst_object_unref(bus);
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return made;
}

}  // namespace vellumo::qt
