/*
 * Asks the page to decode a recording and passes its answers to the callbacks given with that
 * request. decodeSound drops the decoding under way and gives the new one its own number; the
 * three On… methods ignore an answer whose number is not the current one, so stopping or
 * restarting needs no wait for the page.
 */
#include "web/sound_decoding.h"

#include "platform/host_file_system.h"
#include "web/practice_bridge.h"

namespace vellumo::web {

WebSoundDecoder::~WebSoundDecoder() {
  stopDecoding();
}

void WebSoundDecoder::decodeSound(std::string_view path,
                                  std::function<void(std::span<const float>)> take,
                                  std::function<void(double)> progress,
                                  std::function<void(bool)> finished) {
  // Numbers go on across decoders, so that no answer is taken for another decoding's.
  static int lastDecoding = 0;
  stopDecoding();
  decoding_ = ++lastDecoding;
  take_ = std::move(take);
  progress_ = std::move(progress);
  finished_ = std::move(finished);
  DecodeSound(Number(), decoding_, ResolveHostPath(path).string());
}

void WebSoundDecoder::stopDecoding() {
  if (decoding_ == 0) return;
  // Numbers start at 1, so a piece still on its way for the stopped decoding no longer matches.
  decoding_ = 0;
  StopDecodingSound(Number());
}

void WebSoundDecoder::OnPiece(int decoding, std::span<const float> samples) {
  if (decoding == decoding_ && take_) take_(samples);
}

void WebSoundDecoder::OnProgress(int decoding, double done) {
  if (decoding == decoding_ && progress_) progress_(done);
}

void WebSoundDecoder::OnFinished(int decoding, bool decoded) {
  if (decoding != decoding_) return;
  // Cleared before the callback runs, so a decodeSound called from it finds nothing to stop.
  decoding_ = 0;
  // Taken out first: what it runs may start the next decoding.
  const std::function<void(bool)> finished = std::move(finished_);
  take_ = nullptr;
  progress_ = nullptr;
  if (finished) finished(decoded);
}

}  // namespace vellumo::web
