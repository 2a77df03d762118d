// GStreamer started once for the whole program, with its choice of decoders made lean.
//
// GStreamer picks a recording's decoder by rank. On a desktop with gst-libav installed, its
// decoders tie with or outrank the formats' own (MP3: avdec_mp3float and mpg123audiodec are both
// marginal, and then the name decides), and loading one gst-libav decoder maps ffmpeg's whole
// library tree into the process: tens of megabytes for a player of MP3s.
#pragma once

#include <gst/gst.h>

namespace vellumo::qt {

// Initialises GStreamer on the first call, with only the plugins a lesson player uses, forgets the
// elements it never makes, and prefers lean decoders; later calls do nothing. Every pipeline the
// program builds is built after it.
void StartGStreamer();

// Takes out of `registry` the elements a lesson player never makes (encoders, muxers, payloaders,
// anything of video or pictures): gst-libav alone brings some 600, each held in memory with its
// pads' formats. A plugin that is loaded registers its own again.
void ForgetWhatAPlayerNeverMakes(GstRegistry* registry);

// Ranks every audio decoder of `registry` that is not gst-libav's, and takes a stream one of
// gst-libav's takes, one above that one: gst-libav decodes only what nothing else plays (AAC, whose
// other decoder faad would place it a frame early, WMA), and stays next in line should the
// format's own decoder fail.
void PreferLeanDecoders(GstRegistry* registry);

}  // namespace vellumo::qt
