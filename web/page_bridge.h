// The page's side of the front end: every call the program makes into the page's script, named
// after what it asks of the page. Units are named by their element's id; texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace vellumo::web {

void SetUnitRect(const char* unit, int left, int top, int width, int height);
void SetUnitVisible(const char* unit, bool visible);
// What the unit shows (a picture) stays above its bottom `pixels`.
void SetUnitFootClear(const char* unit, int pixels);
void SetUnitCaption(const char* unit, std::string_view caption);
// A window's client size, as laid out by the page.
int WindowWidth(const char* window);
int WindowHeight(const char* window);

// Timer `id` fires every `ms` milliseconds from now on; 0 stops it.
void SetTimerInterval(int id, int ms);

void ShowListItems(const char* list, std::string_view itemsByLine, int selected);
void ShowFolders(std::string_view folder, std::string_view subfoldersByLine);
void ShowPicture(const char* box, std::string_view bytes);

// A text box's text, its focus.
std::string InputText(const char* box);
void SetInputText(const char* box, std::string_view text);
void FocusInput(const char* box);

// The board's canvas: sized to `width` x `height` board pixels and cleared to `background`, then
// drawn on, then shown; nothing drawn shows below `textHeight`.
void BeginBoardPaint(int width, int height, int textHeight, unsigned background);
void FillBoardRect(int left, int top, int width, int height, unsigned colour);
void DrawBoardText(int left, int top, std::string_view text, unsigned colour);
// What is drawn until EndBoardShrink is shrunk by `scale` about (x, y).
void ShrinkBoardDrawing(double scale, double x, double y);
void EndBoardShrink();
void SetBoardFont(int pixels);
int MeasureBoardText(std::string_view text);
int BoardLineHeight();
// The board wants painting (once, at the next frame) or its glides ticking (every 10 ms, until
// it says it is still).
void AskBoardPaint();
void SetBoardTicking(bool ticking);

// The recording's <audio>.
void OpenAudio(std::string_view hostPath);
void PlayAudio();
void PauseAudio();
double AudioPosition();
void SetAudioPosition(double seconds);
void SetAudioRate(double rate);

// The browser's storage of this page.
std::string ReadStored(std::string_view key, bool& found);
void WriteStored(std::string_view key, std::string_view value);
void ClearStored();
bool StorageExists();
bool StorageReadable();
// What the learner did (dictation's progress), kept in the browser's storage by name.
std::string ReadKept(std::string_view name, bool& found);
bool Keep(std::string_view name, std::string_view bytes);
void Forget(std::string_view name);

}  // namespace vellumo::web
