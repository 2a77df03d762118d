/*
 * Carries the practice tools' calls over to the page's script. Each wrapper splits its views and
 * spans into pointers and counts for a small JavaScript function made by EM_JS, which reads them
 * out of the module's memory and calls the page. Numbers pass through as they are. A text the
 * script returns is a block it allocated, whose ownership passes to TakenText; questions to the
 * learner have their answer when the call returns.
 */
#include "web/practice_bridge.h"

#include <emscripten.h>

#include <cstdlib>

// Each call goes to the page's practice object (`Module.page.practice`). Texts cross as
// (pointer, length) of UTF-8; samples as (pointer, count) of floats, read into a copy.

// clang-format off
EM_JS(void, JsDecodeSound, (int decoder, int decoding, const char* path, int length), {
  Module.page.practice.decodeSound(decoder, decoding, UTF8ToString(path, length));
});
EM_JS(void, JsStopDecodingSound, (int decoder), {
  Module.page.practice.stopDecodingSound(decoder);
});
EM_JS(void, JsStartMicrophone, (int listener), {
  Module.page.practice.startMicrophone(listener);
});
EM_JS(void, JsStopMicrophone, (int listener), {
  Module.page.practice.stopMicrophone(listener);
});
// slice and not subarray, which would be a view: the take goes on sounding after the call, when
// the caller may have freed `samples`. The shift turns a byte address into a float index, 4096
// into 1024.
EM_JS(void, JsPlayTake, (int player, const float* samples, int count), {
  Module.page.practice.playTake(player, HEAPF32.slice(samples >> 2, (samples >> 2) + count));
});
EM_JS(void, JsStopTake, (int player), {
  Module.page.practice.stopTake(player);
});
// `canvas` is zero-ended and needs no length, while `drawing` comes from a string_view, which need
// not end in a zero. It must be valid JSON, or JSON.parse throws.
EM_JS(void, JsDrawStrip, (const char* canvas, int width, int height, const char* drawing,
                          int length), {
  Module.page.practice.drawStrip(UTF8ToString(canvas), width, height,
                                 JSON.parse(UTF8ToString(drawing, length)));
});
// The lesson crosses as raw bytes and not as a string, so its encoding and line ends reach the
// download unchanged. They are copied, so the page may keep them after the call.
EM_JS(void, JsLessonTextSaved, (const char* path, int pathLength, const char* bytes, int length), {
  Module.page.practice.lessonTextSaved(UTF8ToString(path, pathLength),
                                       HEAPU8.slice(bytes, bytes + length));
});
EM_JS(int, JsAskAboutUnsavedEdits, (const char* lesson, int length), {
  return Module.page.practice.askAboutUnsavedEdits(UTF8ToString(lesson, length));
});
// A text comes back as malloc'd UTF-8, null for none.
EM_JS(char*, JsAskToRewrite, (const char* lines, int length), {
  const text = Module.page.practice.askToRewrite(UTF8ToString(lines, length));
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const block = _malloc(size);
  stringToUTF8(text, block, size);
  return block;
});
EM_JS(void, JsTellLearner, (const char* message, int length), {
  Module.page.practice.tell(UTF8ToString(message, length));
});
// The size is counted in UTF-8 bytes plus one for the closing zero: "é" needs 3. An empty text
// still comes as a block, holding just that zero.
EM_JS(char*, JsPastedText, (), {
  const text = Module.page.practice.pastedText();
  const size = lengthBytesUTF8(text) + 1;
  const block = _malloc(size);
  stringToUTF8(text, block, size);
  return block;
});
EM_JS(void, JsRunSoon, (int work), {
  Module.page.practice.runSoon(work);
});
// clang-format on

namespace vellumo::web {
namespace {

// Counts bytes, not characters, as UTF8ToString expects: "é" is 2.
int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

// Takes ownership of `block` and frees it after copying, so it must not be used afterwards. Null
// becomes nullopt, which keeps a cancelled rewrite apart from one the learner emptied. The copy
// ends at the first zero byte.
std::optional<std::string> TakenText(char* block) {
  if (block == nullptr) return std::nullopt;
  std::string text(block);
  std::free(block);
  return text;
}

}  // namespace

void DecodeSound(int decoder, int decoding, std::string_view hostPath) {
  JsDecodeSound(decoder, decoding, hostPath.data(), Length(hostPath));
}
void StopDecodingSound(int decoder) {
  JsStopDecodingSound(decoder);
}
void StartMicrophone(int listener) {
  JsStartMicrophone(listener);
}
void StopMicrophone(int listener) {
  JsStopMicrophone(listener);
}
void PlayTake(int player, std::span<const float> samples) {
  JsPlayTake(player, samples.data(), static_cast<int>(samples.size()));
}
void StopTake(int player) {
  JsStopTake(player);
}
void DrawStrip(const char* canvas, int width, int height, std::string_view drawing) {
  JsDrawStrip(canvas, width, height, drawing.data(), Length(drawing));
}
void LessonTextSaved(std::string_view hostPath, std::string_view bytes) {
  JsLessonTextSaved(hostPath.data(), Length(hostPath), bytes.data(), Length(bytes));
}
int AskAboutUnsavedEdits(std::string_view lesson) {
  return JsAskAboutUnsavedEdits(lesson.data(), Length(lesson));
}
std::optional<std::string> AskToRewrite(std::string_view lines) {
  return TakenText(JsAskToRewrite(lines.data(), Length(lines)));
}
void TellLearner(std::string_view message) {
  JsTellLearner(message.data(), Length(message));
}
std::string PastedText() {
  // No null comes from JsPastedText, so value_or here just unwraps the optional.
  return TakenText(JsPastedText()).value_or(std::string());
}
void RunSoon(int work) {
  JsRunSoon(work);
}

}  // namespace vellumo::web
