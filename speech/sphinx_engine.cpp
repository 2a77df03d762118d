#include "speech/sphinx_engine.h"

#include <pocketsphinx.h>
#include <sphinxbase/bitvec.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <unordered_map>
#include <unordered_set>

#include "practice/letter_sounds.h"
#include "speech/pronunciation_dictionary.h"
#include "speech/sound_slips.h"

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

// The language's sounds, each also a filler word of its own ("++AA++"): fillers are modelled
// without their neighbours' context, so a free run of them costs a few dozen models a moment
// where a run of context-dependent ones would cost thousands.
constexpr std::string_view kSounds[] = {"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                        "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                        "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                        "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};
std::string SoundWord(std::string_view sound) {
  return "++" + std::string(sound) + "++";
}
// What a free run of sounds pays in place of a word, as the natural log of a probability: so
// much for taking the word's place and so much more for each of the word's sounds, so that a
// long word needs as much more evidence as it has sounds; and each sound of the run its own
// price, which keeps the run from hopping from sound to sound to follow every frame. Chosen by
// measuring takes of native voices of several makers and of Mandarin-speaking learners, right
// and with a word changed.
constexpr double kOtherEntryLog = -10.0;
constexpr double kOtherPerWordSoundLog = -10.0;
constexpr double kOtherNextSoundProbability = 0.0005;
// A run of sounds in a word's place is at most this many sounds longer than the word.
constexpr int kRunLongerBy = 2;
// What saying a word with one of its sounds slipped pays against saying it as it should sound:
// a slip is heard only where it fits far better. Chosen by measuring: at e^-80 no sound was named
// in 102 right takes of native voices, and learners' right words were marked 14.3 %; at e^-48,
// 7 of 102 and 21 %.
constexpr double kSlipLog = -80.0;
// The judging search's beam: narrower than the aligning one's, as it only compares the word
// with what else was said where the alignment put it.
constexpr double kJudgingBeam = 1e-40;
// How a learner's take is heard: its frequencies scaled down so. Measured on Mandarin-speaking
// learners: children's right sentences above another in 99.5 % of takes (98.1 % unscaled), their
// changed word named in 76.9 % (72.6 %), their right words marked 8.7 % (9.4 %); grown-ups' and
// native voices' as good or a little better.
constexpr double kTakeVoiceScale = 1.2;
constexpr double kAligningBeam = 1e-80;

// The model's fillers with the language's sounds added, in a file the decoder reads at its start
// (it takes fillers from no other place); "" when it cannot be written.
std::string WriteFillers(const std::filesystem::path& acoustic) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return {};
  // A name of its own for each aligner of each process: another may be reading or removing its
  // own at the same moment.
  static std::atomic<unsigned> made{0};
  const std::filesystem::path path =
      folder / ("vellumo-fillers-" + std::to_string(std::random_device{}()) + "-" +
                std::to_string(made++) + ".dict");
  std::ifstream model(acoustic / "noisedict", std::ios::binary);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!model || !out) return {};
  out << model.rdbuf() << '\n';
  for (const std::string_view sound : kSounds) out << SoundWord(sound) << ' ' << sound << '\n';
  out.close();
  return out ? path.string() : std::string();
}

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
  return word.empty() || word.front() == '<' || word.front() == '[' || word.front() == '+';
}

double MatchOfScore(double scorePerFrame) {
  return 1.0 / (1.0 + std::exp((kHalfMatchScore - scorePerFrame) / kMatchSpread));
}

class SphinxAligner final : public WordAligner {
 public:
  // `judging`: the decoder knows the language's sounds as fillers.
  SphinxAligner(ps_decoder_t* decoder, std::string dictionary, bool judging)
      : decoder_(decoder), dictionary_(std::move(dictionary)), judging_(judging) {}
  ~SphinxAligner() override { ps_free(decoder_); }
  SphinxAligner(const SphinxAligner&) = delete;
  SphinxAligner& operator=(const SphinxAligner&) = delete;

  std::vector<HeardWord> Align(std::span<const float> samples, std::span<const std::string> words,
                               AlignmentEnd end) override {
    std::vector<HeardWord> heard(words.size());
    if (words.empty() || samples.empty()) return heard;
    AddPronunciations(words);
    if (!Decode(samples, WordGrammar(words, end), kAligningBeam)) return heard;
    for (const WordOnPath& word : WordsOnPath(words)) heard[word.at] = word.heard;
    return heard;
  }

  // The take aligned as any stretch is (its fits comparable with the speaker's line's); then
  // looked at again with each word's slips beside it (a slip is heard only where it fits clearly
  // better than the word as it should sound), and with a run of any sounds in each word's place.
  std::vector<JudgedWord> Judge(std::span<const float> samples,
                                std::span<const std::string> words) override {
    std::vector<JudgedWord> judged(words.size());
    const std::vector<HeardWord> heard = Align(samples, words, AlignmentEnd::kAnyWord);
    for (std::size_t i = 0; i < heard.size(); ++i) {
      judged[i].heard = heard[i];
      judged[i].sounds = sounds_[words[i]];
    }
    if (!judging_ || std::none_of(heard.begin(), heard.end(),
                                  [](const HeardWord& word) { return word.Found(); })) {
      return judged;
    }
    if (!Decode(samples, SlipGrammar(words), kJudgingBeam)) return judged;
    for (const WordOnPath& word : WordsOnPath(words)) {
      if (word.slip >= 0 && heard[word.at].Found())
        judged[word.at].slip = slips_[words[word.at]][static_cast<std::size_t>(word.slip)].slip;
    }
    if (!Decode(samples, JudgingGrammar(words), kJudgingBeam)) return judged;
    // A word the judging search did not keep (a run of sounds took its place, or it passed it
    // over) sounds like something else where the alignment put it.
    std::vector<bool> kept(words.size(), false);
    for (const WordOnPath& word : WordsOnPath(words)) kept[word.at] = true;
    for (std::size_t i = 0; i < words.size(); ++i)
      judged[i].otherFits = judged[i].heard.Found() && !kept[i];
    return judged;
  }

 private:
  struct WordOnPath {
    std::size_t at;  // its place among the words
    HeardWord heard;
    int slip;  // which of its slips it was said with, -1: none
  };

  // The words the last decoding found, in order, with where each lies and how well it fits.
  std::vector<WordOnPath> WordsOnPath(std::span<const std::string> words) {
    std::vector<WordOnPath> found;
    std::size_t next = 0;
    for (ps_seg_t* seg = ps_seg_iter(decoder_); seg != nullptr; seg = ps_seg_next(seg)) {
      const std::string_view name = BaseWord(ps_seg_word(seg));
      if (IsFiller(name)) continue;
      // A slip is the word's own name with its number: "think#0".
      const std::size_t mark = name.find('#');
      const std::string_view word = name.substr(0, mark);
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
      const double fit = static_cast<double>(acoustic) / frames;
      const int slip =
          mark == std::string_view::npos ? -1 : std::stoi(std::string(name.substr(mark + 1)));
      found.push_back(
          {at, {first * kFrameMs, (last + 1) * kFrameMs, MatchOfScore(fit), fit}, slip});
      next = at + 1;
    }
    return found;
  }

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
      if (pronounced.insert(std::string(BaseWord(entry.name))).second)
        sounds_[std::string(BaseWord(entry.name))] = entry.phones;
    }
    for (const std::string& word : unknown) {
      if (pronounced.contains(word)) continue;
      std::string phones = PronunciationByRules(word);
      if (phones.empty()) phones = "AH";
      ps_add_word(decoder_, word.c_str(), phones.c_str(), FALSE);
      sounds_[word] = phones;
    }
  }

  static std::string SlipWord(const std::string& word, std::size_t slip) {
    return word + "#" + std::to_string(slip);
  }

  // `word`'s slips, the decoder told of them the first time.
  const std::vector<SlippedWord>& SlipsKnown(const std::string& word) {
    const auto known = slips_.find(word);
    if (known != slips_.end()) return known->second;
    std::vector<SlippedWord> slips = SlipsOf(sounds_[word]);
    for (std::size_t k = 0; k < slips.size(); ++k)
      ps_add_word(decoder_, SlipWord(word, k).c_str(), slips[k].sounds.c_str(), FALSE);
    return slips_.emplace(word, std::move(slips)).first->second;
  }

  static int SoundCount(std::string_view phones) {
    return 1 + static_cast<int>(std::count(phones.begin(), phones.end(), ' '));
  }

  // The words in order, each of which may be passed over; with kAnyWord the sound may end after
  // any of them. `moreStates` are left for ways round the words.
  fsg_model_t* WordGrammar(std::span<const std::string> words, AlignmentEnd end,
                           std::int32_t moreStates = 0) {
    const auto n = static_cast<std::int32_t>(words.size());
    logmath_t* logmath = ps_get_logmath(decoder_);
    fsg_model_t* grammar = fsg_model_init("words", logmath, 1.0, n + 1 + moreStates);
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
    return grammar;
  }

  // The word grammar (kAnyWord) with each word's slips beside it, at a price.
  fsg_model_t* SlipGrammar(std::span<const std::string> words) {
    fsg_model_t* grammar = WordGrammar(words, AlignmentEnd::kAnyWord);
    const auto slip =
        static_cast<std::int32_t>(kSlipLog / std::log(logmath_get_base(ps_get_logmath(decoder_))));
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::vector<SlippedWord>& slips = SlipsKnown(words[i]);
      const auto from = static_cast<std::int32_t>(i);
      for (std::size_t k = 0; k < slips.size(); ++k) {
        fsg_model_trans_add(grammar, from, from + 1, slip,
                            fsg_model_word_add(grammar, SlipWord(words[i], k).c_str()));
      }
    }
    return grammar;
  }

  // The word grammar (kAnyWord) with a run of any of the language's sounds as a way round each
  // word, at a price for taking the word's place, and at most a few sounds longer than the word,
  // so that a run never takes the place of the words after it too (a voice the model knows less
  // well would have them all so).
  fsg_model_t* JudgingGrammar(std::span<const std::string> words) {
    const auto n = static_cast<std::int32_t>(words.size());
    std::vector<int> counts;
    std::int32_t runStates = 0;
    for (const std::string& word : words) {
      counts.push_back(SoundCount(sounds_[word]));
      runStates += counts.back() + kRunLongerBy;
    }
    fsg_model_t* grammar = WordGrammar(words, AlignmentEnd::kAnyWord, runStates);
    logmath_t* logmath = ps_get_logmath(decoder_);
    const double logBase = std::log(logmath_get_base(logmath));
    const double perSound = 1.0 / static_cast<double>(std::size(kSounds));
    std::vector<std::int32_t> sounds;
    for (const std::string_view sound : kSounds) {
      sounds.push_back(fsg_model_word_add(grammar, SoundWord(sound).c_str()));
      // Fillers are modelled without context: the sounds must be known as such.
      bitvec_set(grammar->silwords, sounds.back());
    }
    const std::int32_t next = logmath_log(logmath, kOtherNextSoundProbability * perSound);
    std::int32_t run = n + 1;
    for (std::int32_t i = 0; i < n; ++i) {
      const int count = counts[static_cast<std::size_t>(i)];
      const auto enter =
          static_cast<std::int32_t>((kOtherEntryLog + kOtherPerWordSoundLog * count) / logBase +
                                    logmath_log(logmath, perSound));
      const std::int32_t last = run + count + kRunLongerBy - 1;
      for (std::int32_t state = run; state <= last; ++state) {
        for (const std::int32_t sound : sounds) {
          fsg_model_trans_add(grammar, state == run ? i : state - 1, state,
                              state == run ? enter : next, sound);
        }
        fsg_model_null_trans_add(grammar, state, i + 1, 0);
      }
      run = last + 1;
    }
    return grammar;
  }

  // Decodes `samples` with `grammar` (given back here), its search as wide as `beam`.
  bool Decode(std::span<const float> samples, fsg_model_t* grammar, double beam) {
    cmd_ln_t* config = ps_get_config(decoder_);
    cmd_ln_set_float_r(config, "-beam", beam);
    cmd_ln_set_float_r(config, "-pbeam", beam);
    // The decoder's search keeps a hold of its own on the grammar (and lets go of the one it
    // replaces): ours is given back, or every alignment would keep its grammar to the end.
    const bool set = ps_set_fsg(decoder_, "words", grammar) >= 0;
    fsg_model_free(grammar);
    if (!set || ps_set_search(decoder_, "words") < 0) return false;
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
      return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    // Each stretch is a stream of its own: what was learnt of the sound before (its noise, its
    // level) must not move where this one's words fall.
    ps_start_stream(decoder_);
    if (ps_start_utt(decoder_) < 0) return false;
    ps_process_raw(decoder_, pcm.data(), pcm.size(), FALSE, TRUE);
    ps_end_utt(decoder_);
    return true;
  }

  ps_decoder_t* decoder_;
  std::string dictionary_;
  bool judging_;
  std::unordered_set<std::string> known_;
  std::unordered_map<std::string, std::string> sounds_;  // each word's first pronunciation
  // Each word's slips, once the decoder knows them as words of their own ("think#0").
  std::unordered_map<std::string, std::vector<SlippedWord>> slips_;
};

}  // namespace

std::unique_ptr<WordAligner> SphinxSpeechEngine::NewAligner() {
  return NewAlignerHearing(1.0);
}

std::unique_ptr<WordAligner> SphinxSpeechEngine::NewTakeAligner() {
  return NewAlignerHearing(kTakeVoiceScale);
}

std::unique_ptr<WordAligner> SphinxSpeechEngine::NewAlignerHearing(double voiceScale) {
  QuietLogs();
  const std::filesystem::path folder(modelFolder_);
  const std::string acoustic = (folder / "en-us").string();
  const std::string dictionary = (folder / "cmudict-en-us.dict").string();
  // The decoder starts with no words (the dictionary has 130,000, and a lesson needs a few
  // hundred): each is added when it is first wanted.
  const std::string fillers = WriteFillers(folder / "en-us");
  cmd_ln_t* config =
      cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", acoustic.c_str(), "-beam", "1e-80", "-wbeam",
                  "1e-60", "-pbeam", "1e-80", "-remove_silence", "no", nullptr);
  if (config != nullptr && !fillers.empty()) cmd_ln_set_str_r(config, "-fdict", fillers.c_str());
  if (config != nullptr && voiceScale != 1.0) {
    cmd_ln_set_str_r(config, "-warp_type", "inverse_linear");
    cmd_ln_set_str_r(config, "-warp_params", std::to_string(voiceScale).c_str());
  }
  ps_decoder_t* decoder = config != nullptr ? ps_init(config) : nullptr;
  if (config != nullptr) cmd_ln_free_r(config);
  std::error_code error;
  if (!fillers.empty()) std::filesystem::remove(fillers, error);
  if (decoder == nullptr) return nullptr;
  return std::make_unique<SphinxAligner>(decoder, dictionary, !fillers.empty());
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
