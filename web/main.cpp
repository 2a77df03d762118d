// Vellumo's entry in a web page: the composition root, and the calls the page's script makes
// into it. Texts are UTF-8; a text handed back stays valid until the next call that hands one
// back.
#include <emscripten.h>

#include <memory>
#include <string>

#include "lesson/lesson_paths.h"
#include "lesson/recording_trim.h"
#include "platform/host_file_system.h"
#include "web/browser_storage.h"
#include "web/page_json.h"
#include "web/page_microphone.h"
#include "web/soon_work.h"
#include "web/sound_decoding.h"
#include "web/take_playback.h"
#include "web/vellumo_web.h"

namespace {

vellumo::web::StoredSettings& Store() {
  static vellumo::web::StoredSettings store;
  return store;
}

std::unique_ptr<vellumo::web::VellumoWeb>& Program() {
  static std::unique_ptr<vellumo::web::VellumoWeb> program;
  return program;
}

const char* HandedBack(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

extern "C" {

// Starts the program over the files already in the page's file system.
EMSCRIPTEN_KEEPALIVE void vellumo_start(const char* coverPath, const char* demoFolder,
                                        const char* demoLesson) {
  vellumo::HostFileSystem files;
  Program() = std::make_unique<vellumo::web::VellumoWeb>(
      Store(), files.ReadWholeFile(coverPath).value_or(std::string()));
  Program()->Start(demoFolder, demoLesson);
}

// 1 when a lesson was opened, 0 when the folder holds none.
EMSCRIPTEN_KEEPALIVE int vellumo_open_folder(const char* folder, const char* lesson) {
  return Program()->OpenFolder(folder, lesson) ? 1 : 0;
}

// Whether the page should take the file `name` for a lesson's recording.
EMSCRIPTEN_KEEPALIVE int vellumo_is_recording(const char* name) {
  return vellumo::IsRecordingName(name) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vellumo_choose_folder(const char* folder) {
  Program()->ChooseFolder(folder);
}

EMSCRIPTEN_KEEPALIVE void vellumo_choose_lesson(int index) {
  Program()->ChooseLesson(index);
}

EMSCRIPTEN_KEEPALIVE int vellumo_click(const char* unit) {
  return Program()->Click(unit) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vellumo_timer(int id) {
  vellumo::web::DomTimer::Fire(id);
}

EMSCRIPTEN_KEEPALIVE void vellumo_resized() {
  Program()->Resized();
}

EMSCRIPTEN_KEEPALIVE void vellumo_board_press(int x, int y) {
  Program()->PressBoard(x, y);
}

EMSCRIPTEN_KEEPALIVE void vellumo_board_tick() {
  Program()->TickBoard();
}

EMSCRIPTEN_KEEPALIVE void vellumo_board_paint() {
  Program()->PaintBoard();
}

// What leads in before the true timeline of the recording at `path` in the page's file system
// (JSON, see RecordingTrimJson).
EMSCRIPTEN_KEEPALIVE const char* vellumo_recording_trim(const char* path) {
  return HandedBack(vellumo::web::RecordingTrimJson(vellumo::FindRecordingTrimOfFile(path)));
}

// 0 opened, 1 playing, 2 paused, 3 ended, 4 failed.
EMSCRIPTEN_KEEPALIVE void vellumo_audio(int report) {
  Program()->ReportAudio(static_cast<vellumo::web::AudioPlayer::Report>(report));
}

// 0: not the program's key; 1 done; 2 the page goes full screen; 3 the keys' panel.
EMSCRIPTEN_KEEPALIVE int vellumo_key(const char* name, int control, int alt, const char* focus) {
  return static_cast<int>(Program()->Key(name, control != 0, alt != 0, focus));
}

EMSCRIPTEN_KEEPALIVE void vellumo_dictation_enter() {
  Program()->DictationEntered();
}

EMSCRIPTEN_KEEPALIVE void vellumo_dictation_hint() {
  Program()->DictationHint();
}

// The speech engine's module and model are loaded.
EMSCRIPTEN_KEEPALIVE void vellumo_speech_model_arrived() {
  Program()->SpeechModelArrived();
}

// The timing editor's waveform: 0 pressed, 1 moved while pressed, 2 let go, at column `x`.
EMSCRIPTEN_KEEPALIVE void vellumo_waveform(int pointer, int x) {
  Program()->PointWaveform(static_cast<vellumo::web::WaveformStrip::Pointer>(pointer), x);
}

// What the page decoded of a recording for decoder `decoder`.
EMSCRIPTEN_KEEPALIVE void vellumo_sound_piece(int decoder, int decoding, const float* samples,
                                              int count) {
  if (auto* found = vellumo::web::WebSoundDecoder::Find(decoder)) {
    found->OnPiece(decoding, {samples, static_cast<std::size_t>(count)});
  }
}
EMSCRIPTEN_KEEPALIVE void vellumo_sound_progress(int decoder, int decoding, double done) {
  if (auto* found = vellumo::web::WebSoundDecoder::Find(decoder)) found->OnProgress(decoding, done);
}
EMSCRIPTEN_KEEPALIVE void vellumo_sound_finished(int decoder, int decoding, int decoded) {
  if (auto* found = vellumo::web::WebSoundDecoder::Find(decoder)) {
    found->OnFinished(decoding, decoded != 0);
  }
}

// What microphone `listener` heard, or why it hears nothing.
EMSCRIPTEN_KEEPALIVE void vellumo_heard(int listener, const float* samples, int count) {
  if (auto* found = vellumo::web::PageMicrophone::Find(listener)) {
    found->OnHeard({samples, static_cast<std::size_t>(count)});
  }
}
EMSCRIPTEN_KEEPALIVE void vellumo_microphone_failed(int listener, const char* what) {
  if (auto* found = vellumo::web::PageMicrophone::Find(listener)) found->OnFailed(what);
}

EMSCRIPTEN_KEEPALIVE void vellumo_take_finished(int player) {
  if (auto* found = vellumo::web::PageTakePlayer::Find(player)) found->OnFinished();
}

EMSCRIPTEN_KEEPALIVE void vellumo_run_soon(int work) {
  vellumo::web::SoonWork::Run(work);
}

EMSCRIPTEN_KEEPALIVE const char* vellumo_practice_summary(const char* practice) {
  return HandedBack(Program()->PracticeSummaryJson(practice));
}

EMSCRIPTEN_KEEPALIVE const char* vellumo_open_lesson_key() {
  return HandedBack(Program()->OpenLessonKey());
}

EMSCRIPTEN_KEEPALIVE int vellumo_has_unsaved_edits() {
  return Program() && Program()->HasUnsavedEdits() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* vellumo_menu() {
  return HandedBack(Program()->Menu());
}

EMSCRIPTEN_KEEPALIVE int vellumo_choose_menu_entry(int index) {
  return static_cast<int>(Program()->ChooseMenuEntry(index));
}

// The buttons and labels the page makes for both windows (JSON).
EMSCRIPTEN_KEEPALIVE const char* vellumo_units() {
  return HandedBack(vellumo::web::PageUnits());
}

// The codes the page and the module pass each other, by name (JSON).
EMSCRIPTEN_KEEPALIVE const char* vellumo_codes() {
  return HandedBack(vellumo::web::PageCodes());
}

EMSCRIPTEN_KEEPALIVE const char* vellumo_help() {
  return HandedBack(vellumo::web::VellumoWeb::HelpRows());
}

EMSCRIPTEN_KEEPALIVE void vellumo_keep_settings() {
  if (Program()) Program()->KeepSettings();
}

}  // extern "C"

int main() {
  // The page calls in once its files are in place; the runtime stays for those calls.
  return 0;
}
