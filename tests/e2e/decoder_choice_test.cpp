// Which element decodes each recording: the format's own decoder wherever one is installed, and
// gst-libav's only for what nothing else plays, or where gst-libav is all there is. Loading a
// gst-libav decoder maps ffmpeg's whole library tree into the process.
#include <gst/gst.h>

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qt/gstreamer_start.h"
#include "qt/sound_decoding.h"
#include "tests/e2e/made_recording.h"
#include "tests/e2e/wait_for.h"
#include "tests/support/case_name.h"
#include "tests/support/process_maps.h"
#include "tests/support/temp_folder.h"

namespace vellumo::qt {
namespace {

struct DecoderCase {
  const char* name;
  const char* file;
  const char* encoder;
  const char* decoder;  // the element that decodes it here, "" for none (the sound is raw)
  bool libavDecodes;    // whether gst-libav alone decodes it (it has no Vorbis decoder)
};

void PrintTo(const DecoderCase& row, std::ostream* out) {
  *out << row.name;
}

bool IsAudioDecoder(GstElementFactory* factory) {
  return gst_element_factory_list_is_type(
      factory, GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO);
}

struct Decoding {
  bool toTheEnd = false;
  std::vector<std::string> decoders;  // the factories of the audio decoders it took
};

Decoding Decode(const std::string& path) {
  StartGStreamer();
  GstElement* pipeline = gst_parse_launch("uridecodebin name=source ! fakesink", nullptr);
  Decoding decoding;
  g_signal_connect(
      pipeline, "deep-element-added",
      G_CALLBACK(+[](GstBin*, GstBin*, GstElement* element, gpointer found) {
        GstElementFactory* factory = gst_element_get_factory(element);
        if (factory != nullptr && IsAudioDecoder(factory)) {
          static_cast<std::vector<std::string>*>(found)->push_back(GST_OBJECT_NAME(factory));
        }
      }),
      &decoding.decoders);
  GstElement* source = gst_bin_get_by_name(GST_BIN(pipeline), "source");
  gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
  g_object_set(source, "uri", uri, nullptr);
  g_free(uri);
  gst_object_unref(source);
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(pipeline);
  GstMessage* end = gst_bus_timed_pop_filtered(
      bus, 20 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  decoding.toTheEnd = end != nullptr && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
  if (end != nullptr) gst_message_unref(end);
  gst_object_unref(bus);
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return decoding;
}

std::string PluginOf(const std::string& factory) {
  GstPluginFeature* feature = gst_registry_lookup_feature(gst_registry_get(), factory.c_str());
  if (feature == nullptr) return "";
  const gchar* plugin = gst_plugin_feature_get_plugin_name(feature);
  std::string name = plugin != nullptr ? plugin : "";
  gst_object_unref(feature);
  return name;
}

class DecoderChoiceTest : public testing::TestWithParam<DecoderCase> {};

// With the plugin sets a desktop has (base, good, bad, ugly, libav).
TEST_P(DecoderChoiceTest, TheFormatsOwnDecoderDecodesIt) {
  TempFolder folder;
  const std::string path = (folder.Path() / GetParam().file).string();
  ASSERT_TRUE(MakeRecording(GetParam().encoder, path));
  const Decoding decoding = Decode(path);
  EXPECT_TRUE(decoding.toTheEnd);
  if (std::string(GetParam().decoder).empty()) {
    EXPECT_TRUE(decoding.decoders.empty());
  } else {
    EXPECT_EQ(decoding.decoders, std::vector<std::string>{GetParam().decoder});
  }
}

// Where gst-libav's decoders are all there is, they decode what they can.
TEST_P(DecoderChoiceTest, GstLibavAloneStillDecodesIt) {
  TempFolder folder;
  const std::string path = (folder.Path() / GetParam().file).string();
  ASSERT_TRUE(MakeRecording(GetParam().encoder, path));
  // Every audio decoder but gst-libav's gone, as on a system with only that set installed.
  StartGStreamer();
  GstRegistry* registry = gst_registry_get();
  GList* all = gst_registry_get_feature_list(registry, GST_TYPE_ELEMENT_FACTORY);
  for (GList* at = all; at != nullptr; at = at->next) {
    auto* factory = GST_ELEMENT_FACTORY(at->data);
    if (IsAudioDecoder(factory) && PluginOf(GST_OBJECT_NAME(factory)) != "libav") {
      gst_registry_remove_feature(registry, GST_PLUGIN_FEATURE(factory));
    }
  }
  gst_plugin_feature_list_free(all);
  PreferLeanDecoders(registry);
  const Decoding decoding = Decode(path);
  EXPECT_EQ(decoding.toTheEnd, GetParam().libavDecodes);
  if (!GetParam().libavDecodes) return;
  if (std::string(GetParam().decoder).empty()) {
    EXPECT_TRUE(decoding.decoders.empty());
  } else {
    ASSERT_EQ(decoding.decoders.size(), 1U);
    EXPECT_EQ(PluginOf(decoding.decoders[0]), "libav") << decoding.decoders[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DecoderChoiceTest,
    testing::Values(DecoderCase{"Mp3", "a.mp3", "lamemp3enc", "mpg123audiodec", true},
                    DecoderCase{"OggVorbis", "a.ogg", "vorbisenc ! oggmux", "vorbisdec", false},
                    DecoderCase{"Opus", "a.opus", "opusenc ! oggmux", "opusdec", true},
                    DecoderCase{"Flac", "a.flac", "flacenc", "flacdec", true},
                    DecoderCase{"Wav", "a.wav", "wavenc", "", true},
                    DecoderCase{"M4aAac", "a.m4a", "avenc_aac ! mp4mux", "avdec_aac", true},
                    // gst-libav's WMA encoder takes two channels only.
                    DecoderCase{"Wma", "a.wma", "audio/x-raw,channels=2 ! avenc_wmav2 ! asfmux",
                                "avdec_wmav2", true}),
    CaseName());

// Encoders, muxers and video decoders are out of the registry (the table above decodes every
// format after it); gst-libav alone brings some 600 such elements, each held in memory.
TEST(DecoderChoice, ElementsAPlayerNeverMakesAreForgotten) {
  StartGStreamer();
  for (const GstElementFactoryListType kind :
       {GST_ELEMENT_FACTORY_TYPE_ENCODER, GST_ELEMENT_FACTORY_TYPE_MUXER,
        GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO}) {
    GList* left = gst_element_factory_list_get_elements(kind, GST_RANK_NONE);
    EXPECT_EQ(left, nullptr) << GST_OBJECT_NAME(left->data);
    gst_plugin_feature_list_free(left);
  }
}

// The sound a practice mode decodes, from an MP3, leaves ffmpeg's libraries out of the process.
TEST(DecoderChoice, AnMp3DecodedForPracticeLoadsNoFfmpeg) {
  TempFolder folder;
  const std::string path = (folder.Path() / "a.mp3").string();
  ASSERT_TRUE(MakeRecording("lamemp3enc", path));
  ASSERT_FALSE(test::ProcessMaps("libavcodec"));
  GstSoundDecoder decoder;
  std::size_t samples = 0;
  bool done = false;
  bool decoded = false;
  decoder.decodeSound(
      path, [&](std::span<const float> some) { samples += some.size(); }, [](double) {},
      [&](bool ok) {
        decoded = ok;
        done = true;
      });
  ASSERT_TRUE(WaitFor([&] { return done; }, 20000));
  EXPECT_TRUE(decoded);
  EXPECT_GT(samples, 16000U * 2);
  EXPECT_FALSE(test::ProcessMaps("libavcodec"));
}

}  // namespace
}  // namespace vellumo::qt
