// The references the whole program is measured against, each a process of its own that loads
// nothing of Vellumo's:
//   vellumo_reference_bench bare               a bare Qt Widgets window shown, as Vellumo's
//   start-up vellumo_reference_bench qtplayer SECONDS   the demo recording played on a bare
//   QMediaPlayer
//   vellumo_reference_bench floor RECORDING    the toolkits' floor: two bare Qt Widgets windows
//   and GStreamer's playbin playing RECORDING with only the plugins that takes, until interrupted
//   vellumo_reference_bench scan NUMBER FILE   writes a 300-dpi A4 scan of page NUMBER to FILE, for
//   the lessons of scanned pages a bench plays
// Each but the floor and the scan prints one line as vellumo_whole_bench does; the floor is
// measured from outside, as the other players are.
#include <QApplication>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QStyleFactory>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <gst/gst.h>

#include <fstream>
#include <string>

#include "bench/process_measures.h"
#include "tests/support/a4_scan.h"

int main(int argc, char* argv[]) {
  QElapsedTimer wall;
  wall.start();
  const std::string mode = argc > 1 ? argv[1] : "bare";
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  if (mode == "bare") {
    QWidget window;
    window.resize(321, 460);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    Report("bare", StartUpMilliseconds(wall), 0.0);
    return 0;
  }
  if (mode == "qtplayer") {
    QMediaPlayer player;
    QAudioOutput audio;
    player.setAudioOutput(&audio);
    player.setSource(
        QUrl::fromLocalFile(QStringLiteral(VELLUMO_SOURCE_SAMPLES "/demo/At the Library.mp3")));
    player.play();
    ReportPlaying("qtplayer", argc > 2 ? std::stoi(argv[2]) : 30);
    return 0;
  }
  if (mode == "floor" && argc > 2) {
    // Only the plugins an MP3 or an M4A takes, in a registry of the bench's own.
    const std::string cache =
        qEnvironmentVariable("XDG_CACHE_HOME", QStringLiteral("/tmp")).toStdString();
    g_setenv("GST_REGISTRY_1_0", (cache + "/floor-registry.bin").c_str(), TRUE);
    g_setenv("GST_PLUGIN_LOADING_WHITELIST",
             "coreelements,typefindfunctions,playback,audioconvert,audioresample,volume,autodetect,"
             "pulseaudio,alsa,id3demux,audioparsers,mpg123,isomp4,faad",
             TRUE);
    gst_init(nullptr, nullptr);
    QWidget play;
    play.resize(321, 460);
    play.show();
    QWidget reading;
    reading.resize(321, 460);
    reading.show();
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    gchar* uri = gst_filename_to_uri(argv[2], nullptr);
    g_object_set(playbin, "uri", uri, nullptr);
    g_free(uri);
    gst_element_set_state(playbin, GST_STATE_PLAYING);
    return QApplication::exec();
  }
  if (mode == "scan" && argc > 3) {
    const int number = std::stoi(argv[2]);
    std::ofstream(argv[3], std::ios::binary)
        << vellumo::A4Scan(number % 2 == 0 ? Qt::lightGray : Qt::white, number);
    return 0;
  }
  std::fprintf(
      stderr,
      "usage: vellumo_reference_bench bare | qtplayer SECONDS | floor RECORDING | scan N FILE\n");
  return 2;
}
