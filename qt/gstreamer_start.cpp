#include "qt/gstreamer_start.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>

namespace vellumo::qt {
namespace {

bool FromPlugin(GstElementFactory* factory, std::string_view name) {
  const gchar* plugin = gst_plugin_feature_get_plugin_name(GST_PLUGIN_FEATURE(factory));
  return plugin != nullptr && std::string_view(plugin) == name;
}

bool FromLibav(GstElementFactory* factory) {
  return FromPlugin(factory, "libav");
}

// faad cuts an AAC stream's priming itself, after the demuxer has cut it by the M4A's edit list:
// its sound comes a frame (64 ms at 16 kHz) early. gst-libav's decoder leaves it to the demuxer.
bool CutsAacPrimingTwice(GstElementFactory* factory) {
  return FromPlugin(factory, "faad");
}

// Whether some stream both factories' sink pads take.
bool TakeACommonStream(GstElementFactory* first, GstElementFactory* second) {
  const auto sinks = [](GstElementFactory* factory) {
    GstCaps* all = gst_caps_new_empty();
    for (const GList* at = gst_element_factory_get_static_pad_templates(factory); at != nullptr;
         at = at->next) {
      auto* pad = static_cast<GstStaticPadTemplate*>(at->data);
      if (pad->direction == GST_PAD_SINK) {
        all = gst_caps_merge(all, gst_static_pad_template_get_caps(pad));
      }
    }
    return all;
  };
  GstCaps* a = sinks(first);
  GstCaps* b = sinks(second);
  // A decoder that says it takes anything tells nothing of its format.
  const bool common = !gst_caps_is_any(a) && !gst_caps_is_any(b) && gst_caps_can_intersect(a, b);
  gst_caps_unref(a);
  gst_caps_unref(b);
  return common;
}

// The plugins a lesson player uses: reading files, finding their type, taking them apart, decoding
// every recording format a lesson pack may hold (gst-libav last, for anything the others miss),
// converting, stretching the tempo, and the sound servers' sinks and sources. A desktop with every
// plugin set installed has some 260 plugins; their features, held in memory, cost more than the
// whole playing pipeline.
constexpr const char* kLessonPlayerPlugins =
    "coreelements,typefindfunctions,playback,app,audioconvert,audioresample,volume,audiofx,"
    "autodetect,pulseaudio,pipewire,alsa,oss4,ossaudio,jack,"
    "id3demux,apetag,icydemux,audioparsers,wavparse,aiff,auparse,isomp4,ogg,matroska,asf,"
    "mpg123,vorbis,opus,opusparse,flac,faad,fdkaac,wavpack,speex,amrnb,amrwbdec,a52dec,alaw,"
    "mulaw,adpcmdec,libav";

// Before GStreamer starts: only the lesson player's plugins are read, into a registry of the
// program's own in its cache folder (another plugin list in the shared registry would have it
// rebuilt for every other program). Someone who chose a registry or a plugin list keeps it.
void KeepToLessonPlayerPlugins() {
  for (const char* chosen : {"GST_PLUGIN_LOADING_WHITELIST", "GST_REGISTRY", "GST_REGISTRY_1_0"}) {
    if (g_getenv(chosen) != nullptr) return;
  }
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (folder.isEmpty() || !QDir().mkpath(folder)) return;
  const std::string registry =
      QFile::encodeName(folder + QStringLiteral("/gstreamer-registry.bin")).toStdString();
  g_setenv("GST_REGISTRY_1_0", registry.c_str(), TRUE);
  g_setenv("GST_PLUGIN_LOADING_WHITELIST", kLessonPlayerPlugins, TRUE);
}

// Whether a lesson player never makes an element of this kind: it encodes, muxes and shows
// nothing.
bool NeverMade(GstElementFactory* factory) {
  const gchar* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
  if (klass == nullptr) return false;
  const std::string_view kinds(klass);
  const auto is = [kinds](std::string_view kind) { return kinds.find(kind) != kinds.npos; };
  return is("Encoder") || is("Muxer") || is("Formatter") || is("Payloader") ||
         (!is("Audio") && (is("Video") || is("Image")));
}

// A loaded plugin's element types point at their factories without holding them: those stay.
bool FromLoadedPlugin(GstPluginFeature* feature) {
  GstPlugin* plugin = gst_plugin_feature_get_plugin(feature);
  if (plugin == nullptr) return false;
  const bool loaded = gst_plugin_is_loaded(plugin) != 0;
  gst_object_unref(plugin);
  return loaded;
}

}  // namespace

void ForgetWhatAPlayerNeverMakes(GstRegistry* registry) {
  GList* all = gst_registry_get_feature_list(registry, GST_TYPE_ELEMENT_FACTORY);
  for (GList* at = all; at != nullptr; at = at->next) {
    auto* feature = GST_PLUGIN_FEATURE(at->data);
    if (NeverMade(GST_ELEMENT_FACTORY(feature)) && !FromLoadedPlugin(feature)) {
      gst_registry_remove_feature(registry, feature);
    }
  }
  gst_plugin_feature_list_free(all);
}

void PreferLeanDecoders(GstRegistry* registry) {
  GList* all = gst_registry_get_feature_list(registry, GST_TYPE_ELEMENT_FACTORY);
  GList* decoders = nullptr;
  for (GList* at = all; at != nullptr; at = at->next) {
    auto* factory = GST_ELEMENT_FACTORY(at->data);
    if (gst_element_factory_list_is_type(
            factory, GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO)) {
      decoders = g_list_prepend(decoders, factory);
    }
  }
  for (GList* libav = decoders; libav != nullptr; libav = libav->next) {
    auto* heavy = GST_ELEMENT_FACTORY(libav->data);
    const guint heavyRank = gst_plugin_feature_get_rank(GST_PLUGIN_FEATURE(heavy));
    if (!FromLibav(heavy) || heavyRank < GST_RANK_MARGINAL) continue;
    for (GList* other = decoders; other != nullptr; other = other->next) {
      auto* lean = GST_ELEMENT_FACTORY(other->data);
      auto* feature = GST_PLUGIN_FEATURE(lean);
      if (FromLibav(lean) || CutsAacPrimingTwice(lean) ||
          gst_plugin_feature_get_rank(feature) < GST_RANK_MARGINAL) {
        continue;
      }
      if (!TakeACommonStream(heavy, lean)) continue;
      gst_plugin_feature_set_rank(feature,
                                  std::max(gst_plugin_feature_get_rank(feature), heavyRank + 1));
    }
  }
  g_list_free(decoders);
  gst_plugin_feature_list_free(all);
}

void StartGStreamer() {
  static std::once_flag started;
  std::call_once(started, [] {
    if (!gst_is_initialized()) {
      KeepToLessonPlayerPlugins();
      gst_init(nullptr, nullptr);
    }
    ForgetWhatAPlayerNeverMakes(gst_registry_get());
    PreferLeanDecoders(gst_registry_get());
  });
}

}  // namespace vellumo::qt
