/*
 * Carries the program's calls into the page's script and brings the answers back. The functions in
 * the namespace turn string views into a pointer and a length, and flags into 1 or 0, because the
 * EM_JS functions beneath them take only numbers and pointers. No state is kept here; it lives in
 * the page object, which must be in place before the first call. Input text and stored values
 * return in malloc'd blocks, which InputText and ReadBlock copy and free. Paints, timers and audio
 * are only requested here: the page answers later through the exported vellumo_ functions.
 */
#include "web/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

// Each call goes to the page object the page's script gave the module (`Module.page`).
// Texts cross as (pointer, length) of UTF-8; bytes as (pointer, length) read into a copy.

// clang-format off
EM_JS(void, JsSetUnitRect, (const char* unit, int left, int top, int width, int height), {
  Module.page.setUnitRect(UTF8ToString(unit), left, top, width, height);
});
EM_JS(void, JsSetUnitFootClear, (const char* unit, int pixels), {
  Module.page.setUnitFootClear(UTF8ToString(unit), pixels);
});
// The comparison gives the page a real boolean instead of the number that crossed.
EM_JS(void, JsSetUnitVisible, (const char* unit, int visible), {
  Module.page.setUnitVisible(UTF8ToString(unit), visible != 0);
});
// UTF8ToString stops at the given length or at a zero byte, whichever comes first, so the text
// need not be zero-ended.
EM_JS(void, JsSetUnitCaption, (const char* unit, const char* text, int length), {
  Module.page.setUnitCaption(UTF8ToString(unit), UTF8ToString(text, length));
});
// The page answers with width and height together; this takes the first, and JsWindowHeight asks
// again for the second.
EM_JS(int, JsWindowWidth, (const char* window), {
  return Module.page.windowSize(UTF8ToString(window))[0];
});
EM_JS(int, JsWindowHeight, (const char* window), {
  return Module.page.windowSize(UTF8ToString(window))[1];
});
EM_JS(void, JsSetTimerInterval, (int id, int ms), {
  Module.page.setTimerInterval(id, ms);
});
// The entries come as one text with a newline between them. `selected` counts from 0, and
// DomListBox sends -1 when nothing is selected.
EM_JS(void, JsShowListItems, (const char* list, const char* items, int length, int selected), {
  Module.page.showListItems(UTF8ToString(list), UTF8ToString(items, length), selected);
});
EM_JS(void, JsShowFolders, (const char* folder, int folderLength, const char* subfolders,
                            int length), {
  Module.page.showFolders(UTF8ToString(folder, folderLength), UTF8ToString(subfolders, length));
});
// slice copies the bytes out of the module's memory, so the page can go on using the picture after
// the caller's string is gone.
EM_JS(void, JsShowPicture, (const char* box, const char* bytes, int length), {
  Module.page.showPicture(UTF8ToString(box), HEAPU8.slice(bytes, bytes + length));
});
// A UTF-8 text comes back as malloc'd, zero-ended bytes.
EM_JS(char*, JsInputText, (const char* box), {
  const text = Module.page.inputText(UTF8ToString(box));
  const size = lengthBytesUTF8(text) + 1;
  const block = _malloc(size);
  stringToUTF8(text, block, size);
  return block;
});
EM_JS(void, JsSetInputText, (const char* box, const char* text, int length), {
  Module.page.setInputText(UTF8ToString(box), UTF8ToString(text, length));
});
EM_JS(void, JsFocusInput, (const char* box), {
  Module.page.focusInput(UTF8ToString(box));
});
EM_JS(void, JsBeginBoardPaint, (int width, int height, int textHeight, unsigned background), {
  Module.page.board.begin(width, height, textHeight, background);
});
EM_JS(void, JsFillBoardRect, (int left, int top, int width, int height, unsigned colour), {
  Module.page.board.fillRect(left, top, width, height, colour);
});
EM_JS(void, JsDrawBoardText, (int left, int top, const char* text, int length, unsigned colour), {
  Module.page.board.text(left, top, UTF8ToString(text, length), colour);
});
EM_JS(void, JsShrinkBoardDrawing, (double scale, double x, double y), {
  Module.page.board.shrink(scale, x, y);
});
EM_JS(void, JsEndBoardShrink, (), {
  Module.page.board.endShrink();
});
EM_JS(void, JsSetBoardFont, (int pixels), {
  Module.page.board.setFont(pixels);
});
// The result is an int, so a fraction from the page would be cut off: 25.7 would arrive as 25.
EM_JS(int, JsMeasureBoardText, (const char* text, int length), {
  return Module.page.board.measure(UTF8ToString(text, length));
});
EM_JS(int, JsBoardLineHeight, (), {
  return Module.page.board.lineHeight();
});
EM_JS(void, JsAskBoardPaint, (), {
  Module.page.board.askPaint();
});
EM_JS(void, JsSetBoardTicking, (int ticking), {
  Module.page.board.setTicking(ticking != 0);
});
EM_JS(void, JsOpenAudio, (const char* path, int length), {
  Module.page.audio.open(UTF8ToString(path, length));
});
EM_JS(void, JsPlayAudio, (), {
  Module.page.audio.play();
});
EM_JS(void, JsPauseAudio, (), {
  Module.page.audio.pause();
});
EM_JS(double, JsAudioPosition, (), {
  return Module.page.audio.position();
});
EM_JS(void, JsSetAudioPosition, (double seconds), {
  Module.page.audio.setPosition(seconds);
});
EM_JS(void, JsSetAudioRate, (double rate), {
  Module.page.audio.setRate(rate);
});
// A stored value comes back as a block of malloc'd bytes: its length first (4 bytes), then the
// bytes; null when nothing is stored under the key.
EM_JS(char*, JsReadStored, (int kept, const char* key, int length), {
  const store = kept ? Module.page.kept : Module.page.storage;
  const value = store.read(UTF8ToString(key, length));
  if (value === null) return 0;
  const block = _malloc(4 + value.length);
  HEAP32[block >> 2] = value.length;
  HEAPU8.set(value, block + 4);
  return block;
});
// The key is decoded as UTF-8 but the value crosses as a copy of its raw bytes, so zero bytes and
// invalid sequences in it reach the page intact.
EM_JS(void, JsWriteStored, (const char* key, int keyLength, const char* value, int length), {
  Module.page.storage.write(UTF8ToString(key, keyLength), HEAPU8.slice(value, value + length));
});
EM_JS(void, JsClearStored, (), {
  Module.page.storage.clear();
});
EM_JS(int, JsStorageExists, (), {
  return Module.page.storage.exists() ? 1 : 0;
});
// Goes to the page's `kept` store, not to `storage`, which holds the settings.
EM_JS(int, JsKeep, (const char* name, int nameLength, const char* bytes, int length), {
  return Module.page.kept.write(UTF8ToString(name, nameLength), HEAPU8.slice(bytes, bytes + length))
      ? 1 : 0;
});
EM_JS(void, JsForget, (const char* name, int length), {
  Module.page.kept.forget(UTF8ToString(name, length));
});
EM_JS(int, JsStorageReadable, (), {
  return Module.page.storage.readable() ? 1 : 0;
});
// clang-format on

namespace vellumo::web {
namespace {

// Lengths cross as int, so a text or picture must be no longer than an int can count.
int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace

// `unit` crosses without a length and must therefore be zero-ended; the same holds for the window,
// list and box names below.
void SetUnitRect(const char* unit, int left, int top, int width, int height) {
  JsSetUnitRect(unit, left, top, width, height);
}
void SetUnitFootClear(const char* unit, int pixels) {
  JsSetUnitFootClear(unit, pixels);
}
void SetUnitVisible(const char* unit, bool visible) {
  JsSetUnitVisible(unit, visible ? 1 : 0);
}
void SetUnitCaption(const char* unit, std::string_view caption) {
  JsSetUnitCaption(unit, caption.data(), Length(caption));
}
int WindowWidth(const char* window) {
  return JsWindowWidth(window);
}
int WindowHeight(const char* window) {
  return JsWindowHeight(window);
}
// The page reports each firing by calling vellumo_timer with the same id, which leads to
// DomTimer::Fire.
void SetTimerInterval(int id, int ms) {
  JsSetTimerInterval(id, ms);
}
void ShowListItems(const char* list, std::string_view itemsByLine, int selected) {
  JsShowListItems(list, itemsByLine.data(), Length(itemsByLine), selected);
}
void ShowFolders(std::string_view folder, std::string_view subfoldersByLine) {
  JsShowFolders(folder.data(), Length(folder), subfoldersByLine.data(), Length(subfoldersByLine));
}
void ShowPicture(const char* box, std::string_view bytes) {
  JsShowPicture(box, bytes.data(), Length(bytes));
}
// The block belongs to this function once it is returned. It is copied up to its ending zero and
// then freed; an empty box gives a block holding just that zero, and so an empty string.
std::string InputText(const char* box) {
  char* block = JsInputText(box);
  std::string text(block);
  std::free(block);
  return text;
}
void SetInputText(const char* box, std::string_view text) {
  JsSetInputText(box, text.data(), Length(text));
}
void FocusInput(const char* box) {
  JsFocusInput(box);
}
void BeginBoardPaint(int width, int height, int textHeight, unsigned background) {
  JsBeginBoardPaint(width, height, textHeight, background);
}
void FillBoardRect(int left, int top, int width, int height, unsigned colour) {
  JsFillBoardRect(left, top, width, height, colour);
}
void DrawBoardText(int left, int top, std::string_view text, unsigned colour) {
  JsDrawBoardText(left, top, text.data(), Length(text), colour);
}
void ShrinkBoardDrawing(double scale, double x, double y) {
  JsShrinkBoardDrawing(scale, x, y);
}
void EndBoardShrink() {
  JsEndBoardShrink();
}
void SetBoardFont(int pixels) {
  JsSetBoardFont(pixels);
}
int MeasureBoardText(std::string_view text) {
  return JsMeasureBoardText(text.data(), Length(text));
}
int BoardLineHeight() {
  return JsBoardLineHeight();
}
// Nothing is drawn during this call, so the model's callbacks may use it in the middle of a
// change; the drawing comes when the page calls vellumo_board_paint.
void AskBoardPaint() {
  JsAskBoardPaint();
}
// While this is on, the page calls vellumo_board_tick.
void SetBoardTicking(bool ticking) {
  JsSetBoardTicking(ticking ? 1 : 0);
}
// Returns before the outcome is known: the page reports it through vellumo_audio, with 0 for
// opened and 4 for failed.
void OpenAudio(std::string_view hostPath) {
  JsOpenAudio(hostPath.data(), Length(hostPath));
}
void PlayAudio() {
  JsPlayAudio();
}
void PauseAudio() {
  JsPauseAudio();
}
double AudioPosition() {
  return JsAudioPosition();
}
void SetAudioPosition(double seconds) {
  JsSetAudioPosition(seconds);
}
void SetAudioRate(double rate) {
  JsSetAudioRate(rate);
}

namespace {

// Unpacks the block made by JsReadStored. A value of 3 bytes comes as 7: the length 3 in bytes 0
// to 3, then the value in bytes 4 to 6. The stated length, not a zero byte, ends the value, so it
// may contain zeros. `found` tells a missing key from a stored empty value, since both return an
// empty string.
std::string ReadBlock(bool kept, std::string_view key, bool& found) {
  char* block = JsReadStored(kept ? 1 : 0, key.data(), Length(key));
  found = block != nullptr;
  if (block == nullptr) return {};
  int length = 0;
  std::memcpy(&length, block, sizeof length);
  std::string value(block + 4, static_cast<std::size_t>(length));
  std::free(block);
  return value;
}

}  // namespace

std::string ReadStored(std::string_view key, bool& found) {
  return ReadBlock(false, key, found);
}
// Reads from the store that Keep writes to and Forget removes from, while ReadStored shares its
// store with WriteStored and ClearStored.
std::string ReadKept(std::string_view name, bool& found) {
  return ReadBlock(true, name, found);
}
// Passes on the page's own answer to the write, so the caller can tell when it was refused;
// WriteStored has no such result.
bool Keep(std::string_view name, std::string_view bytes) {
  return JsKeep(name.data(), Length(name), bytes.data(), Length(bytes)) != 0;
}
void Forget(std::string_view name) {
  JsForget(name.data(), Length(name));
}
void WriteStored(std::string_view key, std::string_view value) {
  JsWriteStored(key.data(), Length(key), value.data(), Length(value));
}
void ClearStored() {
  JsClearStored();
}
bool StorageExists() {
  return JsStorageExists() != 0;
}
bool StorageReadable() {
  return JsStorageReadable() != 0;
}

}  // namespace vellumo::web
