// Words and lines found in spoken lessons of known word starts, for bench/word_timing.sh: for each
// LESSON_DIR (scripts/make_worded_lesson.py), the text's words followed through the recording (as
// a text without times is placed) and each line's words looked for near its start (as in a lesson
// text with times), one line each:
//   text: words=FOUND/TOTAL lines=PLACED/TOTAL timed: words=FOUND/TOTAL cpu=SECONDS length=SECONDS
// A word is found within 50 ms of its true start, a line placed within 150 ms.
// The lines placed more than 150 ms off are named on standard error.
//   vellumo_word_timing LESSON_DIR...
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "practice/caption_words.h"
#include "practice/word_alignment.h"
#include "speech/sphinx_engine.h"
#include "tests/support/wave_file.h"

namespace {

using vellumo::HeardWord;

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

std::vector<std::vector<int>> Numbers(const std::string& path) {
  std::vector<std::vector<int>> rows;
  for (const std::string& line : Lines(path)) {
    std::istringstream in(line);
    rows.emplace_back();
    for (int n = 0; in >> n;) rows.back().push_back(n);
  }
  return rows;
}

double CpuSeconds() {
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Each caption word's start: that of the first word said for it.
std::vector<int> CaptionWordStarts(const std::vector<vellumo::CaptionWord>& words,
                                   const std::vector<HeardWord>& heard, std::size_t& at) {
  std::vector<int> starts;
  for (const vellumo::CaptionWord& word : words) {
    starts.push_back(at < heard.size() && heard[at].Found() ? heard[at].startMs : -100000);
    at += word.spoken.size();
  }
  return starts;
}

struct Count {
  int hit = 0;
  int total = 0;
  void Add(const std::vector<int>& found, const std::vector<int>& truth, int within) {
    if (found.size() != truth.size()) return;  // the maker said the line in other words
    for (std::size_t i = 0; i < truth.size(); ++i) {
      total += 1;
      hit += std::abs(found[i] - truth[i]) <= within ? 1 : 0;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string model = vellumo::SphinxSpeechEngine::ModelFolder("");
  if (model.empty()) {
    std::fprintf(stderr, "no speech model\n");
    return 1;
  }
  vellumo::SphinxSpeechEngine engine(model);
  for (int a = 1; a < argc; ++a) {
    const std::string dir = argv[a];
    const std::optional<std::vector<float>> sound = vellumo::ReadWaveSamples(dir + "/lesson.wav");
    if (!sound) {
      std::fprintf(stderr, "%s: no lesson.wav\n", dir.c_str());
      return 1;
    }
    const std::vector<std::string> text = Lines(dir + "/lesson.txt");
    const std::vector<std::vector<int>> truth = Numbers(dir + "/words.txt");
    const std::vector<std::vector<int>> starts = Numbers(dir + "/starts.txt");
    std::vector<std::vector<vellumo::CaptionWord>> captionWords;
    std::vector<std::vector<std::string>> lineWords;
    std::vector<vellumo::TimedLineWords::Line> timedLines;
    for (std::size_t i = 0; i < text.size(); ++i) {
      captionWords.push_back(vellumo::EnglishWordsOf(text[i]));
      std::vector<std::string> spoken = vellumo::SpokenWordsOf(captionWords.back());
      lineWords.push_back(spoken);
      const int from = starts[i][0];
      const int to = i + 1 < text.size() ? starts[i + 1][0] : -1;
      timedLines.push_back({from, to, std::move(spoken)});
    }
    const double cpuBefore = CpuSeconds();
    const std::unique_ptr<vellumo::WordAligner> aligner = engine.NewAligner();
    // Pieces as a decoding gives them.
    constexpr std::size_t kPiece = 4096;
    vellumo::TextWords textWords(*aligner, lineWords);
    for (std::size_t at = 0; at < sound->size(); at += kPiece) {
      textWords.Add(std::span(*sound).subspan(at, std::min(kPiece, sound->size() - at)));
    }
    textWords.Finish();
    const double cpuText = CpuSeconds() - cpuBefore;
    vellumo::TimedLineWords timed(*aligner, timedLines);
    for (std::size_t at = 0; at < sound->size(); at += kPiece) {
      timed.Add(std::span(*sound).subspan(at, std::min(kPiece, sound->size() - at)));
    }
    timed.Finish();
    Count textCount, lineCount, timedCount;
    for (std::size_t i = 0; i < text.size(); ++i) {
      std::size_t at = 0;
      const std::vector<int> found = CaptionWordStarts(captionWords[i], textWords.Words()[i], at);
      textCount.Add(found, truth[i], 50);
      std::size_t lineAt = 0;
      const std::vector<int> timedFound =
          CaptionWordStarts(captionWords[i], timed.Words()[i], lineAt);
      timedCount.Add(timedFound, truth[i], 50);
    }
    std::vector<int> placedStarts(textWords.LineStarts().begin(), textWords.LineStarts().end());
    std::vector<int> trueStarts;
    for (const auto& row : starts) trueStarts.push_back(row[0]);
    lineCount.Add(placedStarts, trueStarts, 150);
    // The lines placed too far off, named on standard error: what to look at next.
    for (std::size_t k = 0; k < placedStarts.size() && k < trueStarts.size(); ++k) {
      if (std::abs(placedStarts[k] - trueStarts[k]) > 150) {
        std::fprintf(stderr, "%s: line %zu placed at %d ms, spoken at %d ms: %s\n", dir.c_str(),
                     k + 1, placedStarts[k], trueStarts[k], text[k].c_str());
      }
    }
    std::printf("%s text: words=%d/%d lines=%d/%d timed: words=%d/%d cpu=%.2f length=%.1f\n",
                dir.c_str(), textCount.hit, textCount.total, lineCount.hit, lineCount.total,
                timedCount.hit, timedCount.total, cpuText,
                static_cast<double>(sound->size()) / 16000.0);
  }
  return 0;
}
