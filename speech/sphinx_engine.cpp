#include "speech/sphinx_engine.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unordered_set>

#include "practice/letter_sounds.h"
#include "speech/pronunciation_dictionary.h"

namespace vellumo {
namespace {

constexpr int kFrameMs = 10;
// A word the grammar passes over costs this much likelihood: taken only where squeezing the word
// into the sound costs more (a word not said).
constexpr double kPassOverProbability = 1e-12;
// How a word's acoustic score per frame (against the best-scoring sound of the model at each
// frame, so 0 is as good as the model knows) becomes a match of 0 to 1: half at kHalfMatchScore,
// most of the way in kMatchSpread either side.
constexpr double kHalfMatchScore = -28.0;
constexpr double kMatchSpread = 6.0;

void QuietLogs() {
  static std::once_flag once;
  std::call_once(once, [] { err_set_logfp(nullptr); });
}

// "hello(2)" is the second pronunciation of "hello".
std::string_view BaseWord(std::string_view word) {
  const std::size_t bracket = word.find('(');
  return bracket == std::string_view::npos ? word : word.substr(0, bracket);
}

bool IsFiller(std::string_view word) {
  return word.empty() || word.front() == '<' || word.front() == '[';
}

double MatchOfScore(double scorePerFrame) {
  return 1.0 / (1.0 + std::exp((kHalfMatchScore - scorePerFrame) / kMatchSpread));
}

class SphinxAligner final : public WordAligner {
 public:
  SphinxAligner(ps_decoder_t* decoder, std::string dictionary)
      : decoder_(decoder), dictionary_(std::move(dictionary)) {}
  ~SphinxAligner() override { ps_free(decoder_); }
  SphinxAligner(const SphinxAligner&) = delete;
  SphinxAligner& operator=(const SphinxAligner&) = delete;

  std::vector<HeardWord> Align(std::span<const float> samples, std::span<const std::string> words,
                               AlignmentEnd end) override {
    std::vector<HeardWord> heard(words.size());
    if (words.empty() || samples.empty()) return heard;
    AddPronunciations(words);
    if (!SetGrammar(words, end)) return heard;
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
      return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    // Each stretch is a stream of its own: what was learnt of the sound before (its noise, its
    // level) must not move where this one's words fall.
    ps_start_stream(decoder_);
    if (ps_start_utt(decoder_) < 0) return heard;
    ps_process_raw(decoder_, pcm.data(), pcm.size(), FALSE, TRUE);
    ps_end_utt(decoder_);
    std::size_t next = 0;
    for (ps_seg_t* seg = ps_seg_iter(decoder_); seg != nullptr; seg = ps_seg_next(seg)) {
      const std::string_view word = BaseWord(ps_seg_word(seg));
      if (IsFiller(word)) continue;
      // The grammar keeps the words in order: this one is the next of its spelling.
      std::size_t at = next;
      while (at < words.size() && words[at] != word) ++at;
      if (at == words.size()) continue;
      int first = 0;
      int last = 0;
      ps_seg_frames(seg, &first, &last);
      std::int32_t acoustic = 0;
      std::int32_t language = 0;
      std::int32_t back = 0;
      ps_seg_prob(seg, &acoustic, &language, &back);
      const int frames = std::max(1, last - first + 1);
      heard[at] = {first * kFrameMs, (last + 1) * kFrameMs,
                   MatchOfScore(static_cast<double>(acoustic) / frames)};
      next = at + 1;
    }
    return heard;
  }

 private:
  // Words the decoder does not know yet get theirs from the dictionary, or by rules.
  void AddPronunciations(std::span<const std::string> words) {
    std::vector<std::string> unknown;
    for (const std::string& word : words) {
      if (known_.contains(word)) continue;
      known_.insert(word);
      unknown.push_back(word);
    }
    if (unknown.empty()) return;
    const std::vector<DictionaryEntry> found = LookUpPronunciations(dictionary_, unknown);
    std::unordered_set<std::string> pronounced;
    for (const DictionaryEntry& entry : found) {
      ps_add_word(decoder_, entry.name.c_str(), entry.phones.c_str(), FALSE);
      pronounced.insert(std::string(BaseWord(entry.name)));
    }
    for (const std::string& word : unknown) {
      if (pronounced.contains(word)) continue;
      std::string phones = PronunciationByRules(word);
      if (phones.empty()) phones = "AH";
      ps_add_word(decoder_, word.c_str(), phones.c_str(), FALSE);
    }
  }

  bool SetGrammar(std::span<const std::string> words, AlignmentEnd end) {
    const auto n = static_cast<std::int32_t>(words.size());
    logmath_t* logmath = ps_get_logmath(decoder_);
    fsg_model_t* grammar = fsg_model_init("words", logmath, 1.0, n + 1);
    grammar->start_state = 0;
    grammar->final_state = n;
    const std::int32_t passOver = logmath_log(logmath, kPassOverProbability);
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t id =
          fsg_model_word_add(grammar, words[static_cast<std::size_t>(i)].c_str());
      fsg_model_trans_add(grammar, i, i + 1, 0, id);
      fsg_model_null_trans_add(grammar, i, i + 1, passOver);
      if (end == AlignmentEnd::kAnyWord && i > 0) fsg_model_null_trans_add(grammar, i, n, 0);
    }
    fsg_model_add_silence(grammar, "<sil>", -1, 1.0);
    // The decoder's search keeps a hold of its own on the grammar (and lets go of the one it
    // replaces): ours is given back, or every alignment would keep its grammar to the end.
    const bool set = ps_set_fsg(decoder_, "words", grammar) >= 0;
    fsg_model_free(grammar);
    return set && ps_set_search(decoder_, "words") >= 0;
  }

  ps_decoder_t* decoder_;
  std::string dictionary_;
  std::unordered_set<std::string> known_;
};

}  // namespace

std::unique_ptr<WordAligner> SphinxSpeechEngine::NewAligner() {
  QuietLogs();
  const std::filesystem::path folder(modelFolder_);
  const std::string acoustic = (folder / "en-us").string();
  const std::string dictionary = (folder / "cmudict-en-us.dict").string();
  // The decoder starts with no words (the dictionary has 130,000, and a lesson needs a few
  // hundred): each is added when it is first wanted.
  cmd_ln_t* config =
      cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.c_str(), "-beam", "1e-80", "-wbeam",
                  "1e-60", "-pbeam", "1e-80", "-remove_silence", "no", nullptr);
  if (config == nullptr) return nullptr;
  ps_decoder_t* decoder = ps_init(config);
  cmd_ln_free_r(config);
  if (decoder == nullptr) return nullptr;
  return std::make_unique<SphinxAligner>(decoder, dictionary);
}

std::string SphinxSpeechEngine::ModelFolder(const std::string& programFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const auto holdsModel = [&](const fs::path& folder) {
    return fs::is_directory(folder / "en-us", error) &&
           fs::is_regular_file(folder / "cmudict-en-us.dict", error);
  };
  if (const char* chosen = std::getenv("VELLUMO_SPEECH_MODEL"); chosen != nullptr && *chosen) {
    return holdsModel(chosen) ? std::string(chosen) : std::string();
  }
  if (!programFolder.empty() && holdsModel(fs::path(programFolder) / "speech")) {
    return (fs::path(programFolder) / "speech").string();
  }
  const fs::path debian = "/usr/share/pocketsphinx/model/en-us";
  return holdsModel(debian) ? debian.string() : std::string();
}

}  // namespace vellumo
