// Captions measured by adding per-character advances are exactly as wide as the text layout makes
// them, so a big lesson is placed as a small one is.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "qt/board_widget.h"
#include "tests/e2e/demo_files.h"

namespace vellumo::qt {
namespace {

TEST(FontMeasure, AddedAdvancesGiveTheLaidOutWidth) {
  FontMeasure measure(TemplateObjectFont());
  std::vector<std::string> captions = {"",
                                       "Hello, Tom.",
                                       "你好，汤姆。",
                                       "“Hi” — it's 9:30…",
                                       "Look at the map. 看地图。",
                                       std::string(1200, 'w')};
  // Every line of the demo lesson, and random mixes of Latin, punctuation and Chinese.
  const std::string demo = Gb18030ToUtf8(DemoBytes(".lrc"));
  for (std::size_t start = 0, end; start < demo.size(); start = end + 1) {
    end = std::min(demo.find('\n', start), demo.size());
    captions.push_back(demo.substr(start, end - start - (end > start && demo[end - 1] == '\r')));
  }
  const std::vector<std::string> pieces = {"a",  "W",  "i",  "1", " ", ",",  ".",  "?",  "'",  "\"",
                                           "é",  "ü",  "—",  "“", "”", "你", "好", "图", "。", "，",
                                           "？", "（", "）", "ə", "ʃ", "ɪ",  "Ω",  "ح",  "́"};
  std::mt19937 random(5);
  for (int i = 0; i < 3000; ++i) {
    std::string caption;
    for (int n = static_cast<int>(random() % 40); n > 0; --n)
      caption += pieces[random() % pieces.size()];
    captions.push_back(caption);
  }
  int differing = 0;
  for (const std::string& caption : captions) {
    differing += measure.CaptionWidth(caption) != measure.LaidOutWidth(caption);
  }
  EXPECT_EQ(differing, 0) << "of " << captions.size();
}

}  // namespace
}  // namespace vellumo::qt
