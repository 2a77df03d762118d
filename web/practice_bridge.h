// The page's side of the practice tools: sound decoded, the microphone, takes played, the strips
// under the board drawn, a lesson text saved, the learner asked. Each is named after what it asks
// of the page; the page answers the ones that take time through the module's calls, by the
// number of the object that asked.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vellumo::web {

// The recording at `hostPath` decoded by the browser for decoder `decoder`; `decoding` comes back
// with every piece, so that a decoding given up is known by its number.
void DecodeSound(int decoder, int decoding, std::string_view hostPath);
void StopDecodingSound(int decoder);
// The microphone heard for `listener` until stopped; the first start asks the learner.
void StartMicrophone(int listener);
void StopMicrophone(int listener);
void PlayTake(int player, std::span<const float> samples);
void StopTake(int player);

// Draws `drawing` (JSON, see StripDrawing) on the canvas `canvas`, sized `width` x `height`.
void DrawStrip(const char* canvas, int width, int height, std::string_view drawing);

// A lesson text saved at `hostPath`: given to the learner as a download, and written over the
// copy kept on the device.
void LessonTextSaved(std::string_view hostPath, std::string_view bytes);

// 0: save, 1: drop the edits, 2: stay.
int AskAboutUnsavedEdits(std::string_view lesson);
// `lines` (one a row) as the learner writes them again; nullopt when they cancel.
std::optional<std::string> AskToRewrite(std::string_view lines);
void TellLearner(std::string_view message);
// The text the learner last pasted into the page; empty when none.
std::string PastedText();

// `work` of the given number runs after the page's events waiting now.
void RunSoon(int work);

}  // namespace vellumo::web
