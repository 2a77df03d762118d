// The speech engine on PocketSphinx with its US English model: words are found by decoding the
// sound against a grammar that allows only the expected words, in order (each may be passed over,
// with silence and noise between them), so the decoder's only choice is where each word lies.
#pragma once

#include <memory>
#include <string>

#include "lesson/speech_engine.h"

namespace vellumo {

class SphinxSpeechEngine final : public SpeechEngine {
 public:
  // `modelFolder` holds the acoustic model (`en-us/`) and the pronunciation dictionary
  // (`cmudict-en-us.dict`).
  explicit SphinxSpeechEngine(std::string modelFolder) : modelFolder_(std::move(modelFolder)) {}
  std::unique_ptr<WordAligner> NewAligner() override;
  std::unique_ptr<WordAligner> NewTakeAligner() override;

  // Where the model is on this host: VELLUMO_SPEECH_MODEL, else beside the program (`speech/`),
  // else where Debian's package puts it; "" when there is none.
  static std::string ModelFolder(const std::string& programFolder);

 private:
  // `voiceScale`: the frequencies heard divided by it (1: as they are).
  std::unique_ptr<WordAligner> NewAlignerHearing(double voiceScale);
  std::string modelFolder_;
};

}  // namespace vellumo
