// The recording's sound for the learner's tools, decoded by the browser (Web Audio, at the
// decoder's rate and in one channel) and handed in piece by piece between the page's other
// events, so that the page answers while a long recording is read.
#pragma once

#include "lesson/sound_decoder.h"
#include "web/numbered.h"

namespace vellumo::web {

class WebSoundDecoder : public SoundDecoder, public Numbered<WebSoundDecoder> {
 public:
  ~WebSoundDecoder() override;
  void decodeSound(std::string_view path, std::function<void(std::span<const float>)> take,
                   std::function<void(double)> progress,
                   std::function<void(bool)> finished) override;
  void stopDecoding() override;

  // What the page decoded for decoding `decoding`: a piece, how far it is, its end.
  void OnPiece(int decoding, std::span<const float> samples);
  void OnProgress(int decoding, double done);
  void OnFinished(int decoding, bool decoded);

 private:
  int decoding_ = 0;  // the decoding under way; 0 for none
  std::function<void(std::span<const float>)> take_;
  std::function<void(double)> progress_;
  std::function<void(bool)> finished_;
};

}  // namespace vellumo::web
