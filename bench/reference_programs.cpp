// The references the whole program is measured against, each a process of its own that loads
// nothing of Vellumo's:
//   vellumo_reference_bench bare               a bare Qt Widgets window shown, as Vellumo's
//   start-up vellumo_reference_bench qtplayer SECONDS   the demo recording played on a bare
//   QMediaPlayer
// Each prints one line as vellumo_whole_bench does.
#include <QApplication>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QStyleFactory>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <string>

#include "bench/process_measures.h"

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
  std::fprintf(stderr, "usage: vellumo_reference_bench bare | qtplayer SECONDS\n");
  return 2;
}
