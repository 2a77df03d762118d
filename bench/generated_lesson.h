// A lesson text of any length for the benchmarks (633,333 lines make 50 MB), in GBK as lesson
// packs come: a title and an
// author, then timed lines in time order (minutes past 99 take more digits) alternating an English
// sentence and its Chinese translation, each line numbered so no two are alike (as in a real
// lesson, where a cache of equal captions helps little).
#pragma once

#include <cstdio>
#include <string>

namespace vellumo {

inline std::string GeneratedLessonText(int lineCount) {
  std::string text = "[ti:Benchmark]\r\n[ar:Vellumo]\r\n";
  text.reserve(static_cast<std::size_t>(lineCount) * 80 + 64);
  char line[160];
  for (int i = 0; i < lineCount; ++i) {
    const long long centiseconds = i * 137LL;
    const int n = std::snprintf(
        line, sizeof line,
        i % 2 == 0
            ? "[%02lld:%02lld.%02lld]Where is the library? It is next to the park, near the "
              "old school on the hill. %d\r\n"
            // 图书馆在哪里？它在公园旁边。请翻译。: "翻" without a page marker after it
            : "[%02lld:%02lld.%02lld]\xCD\xBC\xCA\xE9\xB9\xDD\xD4\xDA\xC4\xC4\xC0\xEF\xA3\xBF"
              "\xCB\xFC\xD4\xDA\xB9\xAB\xD4\xB0\xC5\xD4\xB1\xDF\xA1\xA3"
              "\xC7\xEB\xB7\xAD\xD2\xEB\xA1\xA3 %d\r\n",
        centiseconds / 6000, centiseconds / 100 % 60, centiseconds % 100, i);
    text.append(line, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace vellumo
