// The spoken fixture lesson in the real windows: its recording, its sentences' true starts and a
// GBK lesson text for it, and what the tests read of the program.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qt/vellumo_app.h"

namespace vellumo::qt {

// The spoken fixture: eight sentences with half-second pauses, and their true starts.
inline std::string SpokenRecording() {
  QFile file(QStringLiteral(VELLUMO_SPOKEN_FIXTURES "/pauses-500/lesson.wav"));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

inline std::vector<std::int32_t> TrueStarts() {
  std::ifstream file(VELLUMO_SPOKEN_FIXTURES "/pauses-500/starts.txt");
  std::vector<std::int32_t> starts;
  for (std::int32_t ms = 0; file >> ms;) starts.push_back(ms);
  return starts;
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> Captions(VellumoApp& app) {
  std::vector<std::string> captions;
  for (const ObjectUnit& unit : app.Core().state().SubtitleObjects) {
    captions.emplace_back(std::string_view(unit.caption));
  }
  return captions;
}

inline std::vector<std::int32_t> Times(VellumoApp& app) {
  std::vector<std::int32_t> times;
  for (const std::int32_t ms : app.Core().state().SubtitleTimes) times.push_back(ms);
  return times;
}

// A GBK lesson text for the spoken fixture: each English line with its translation, at the true
// starts, and a title, a page-turn marker and a comment the editor keeps as they are.
inline std::string GbkLessonText() {
  const std::vector<std::int32_t> starts = TrueStarts();
  std::string text =
      "[ti:Spoken]\r\n\xB7\xAD"
      "02[00:09]02\xD2\xB3\r\n# checked by hand\r\n";
  const char* english[] = {"Good morning, boys and girls.",
                           "Today we will learn about animals.",
                           "Look at the picture on page twelve.",
                           "What can you see?",
                           "I can see a big brown bear.",
                           "It is sleeping under a tree.",
                           "Yes.",
                           "Where does the bear live?"};
  for (std::size_t i = 0; i < starts.size() && i < 8; ++i) {
    char tag[32];
    std::snprintf(tag, sizeof tag, "[%02d:%02d.%02d]", starts[i] / 60000, starts[i] / 1000 % 60,
                  starts[i] / 10 % 100);
    text += std::string(tag) + english[i] + "\r\n";
    text += std::string(tag) + "\xD2\xBB\xBE\xE4\r\n";  // 一句
  }
  return text;
}

inline void PressOn(QWidget* widget, Qt::Key key,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(widget, key, modifiers);
  QApplication::processEvents();
}

}  // namespace vellumo::qt
