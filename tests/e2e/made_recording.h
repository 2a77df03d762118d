// Recordings made for a test: a tone encoded by GStreamer, in whatever format the test needs. They
// are made by gst-launch-1.0 in a process of its own, with every plugin installed, as a learner's
// recordings come from elsewhere: the test's own process starts GStreamer as the program does.
#pragma once

#include <QProcess>
#include <QStringList>

#include <string>

namespace vellumo::qt {

// Three seconds of a tone, encoded by `encoder` (a GStreamer description) to `path`.
inline bool MakeRecording(const std::string& encoder, const std::string& path) {
  const std::string description =
      "audiotestsrc num-buffers=30 samplesperbuffer=4410 ! audio/x-raw,rate=44100,channels=1 ! "
      "audioconvert ! audioresample ! " +
      encoder + " ! filesink location=\"" + path + "\"";
  QProcess launch;
  launch.setProgram(QStringLiteral("gst-launch-1.0"));
  launch.setArguments(QProcess::splitCommand(QString::fromStdString("-q " + description)));
  launch.start();
  return launch.waitForFinished(60000) && launch.exitStatus() == QProcess::NormalExit &&
         launch.exitCode() == 0;
}

}  // namespace vellumo::qt
