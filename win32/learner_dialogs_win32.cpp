/*
 * Puts the learner's decisions to them in modal boxes owned by the reading window and turns the
 * outcome into the core's types. Each call blocks until its box is closed. Text is UTF-8 towards
 * the core and UTF-16 towards Windows, converted at this border.
 */
#include "win32/learner_dialogs_win32.h"

#include <commdlg.h>

#include <vector>

#include "platform/host_file_system.h"
#include "platform/text_codec.h"
#include "platform/wide_text.h"
#include "win32/rewrite_dialog.h"

namespace vellumo::win32 {
namespace {

constexpr wchar_t kTitle[] = L"Vellumo";

}  // namespace

UnsavedEditsAnswer Win32LearnerDialogs::askAboutUnsavedEdits(std::string_view lesson) {
  const std::wstring text = L"\u201C" + WideFromUtf8(NameForDisplay(lesson)) +
                            L"\u201D的课文时间已修改，要保存吗？\n\n"
                            L"是：保存　否：不保存　取消：留在这里";
  switch (MessageBoxW(owner_.Handle(), text.c_str(), kTitle, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      return UnsavedEditsAnswer::kSave;
    case IDNO:
      return UnsavedEditsAnswer::kDiscard;
    // Cancel, Escape and a box that could not be shown all end here, so edits are neither saved
    // nor dropped without a clear answer.
    default:
      return UnsavedEditsAnswer::kStay;
  }
}

std::optional<std::string> Win32LearnerDialogs::chooseWhereToSave(std::string_view suggestedPath) {
  MessageBoxW(owner_.Handle(), L"课文所在的文件夹不能写入，请选择保存的位置。", kTitle,
              MB_OK | MB_ICONINFORMATION);
  std::vector<wchar_t> name(MAX_PATH * 4, L'\0');
  const std::wstring suggested = ResolveHostPath(suggestedPath).wstring();
  // The same buffer carries the suggestion in and the chosen path out. With MAX_PATH at 260 it
  // holds 1040 characters, of which at most 1039 are filled, so a terminator always remains.
  suggested.copy(name.data(), std::min(suggested.size(), name.size() - 1));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_.Handle();
  // A description and its pattern, each ended by a null; the literal's own terminator is the
  // second null that ends the list.
  dialog.lpstrFilter = L"课文 (*.lrc)\0*.lrc\0";
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrDefExt = L"lrc";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  // Cancelling and a dialog that fails both come back as nullopt.
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  return Utf8FromWide(name.data());
}

void Win32LearnerDialogs::tellSaveFailed(std::string_view message) {
  MessageBoxW(owner_.Handle(), WideFromUtf8(message).c_str(), kTitle, MB_OK | MB_ICONWARNING);
}

std::optional<std::string> Win32LearnerDialogs::rewriteLines(std::string_view lines) {
  // The box breaks its lines with "\r\n".
  std::wstring text;
  for (const wchar_t c : WideFromUtf8(lines)) {
    // "a\nb" becomes "a\r\nb"; the lines are expected to be parted by "\n" alone.
    if (c == L'\n') text += L'\r';
    text += c;
  }
  const std::optional<std::wstring> written =
      AskForLines(owner_.Handle(), L"改写本句", L"本句的文字（译文另起一行）：", text);
  if (!written) return std::nullopt;
  return Utf8FromWide(*written);
}

}  // namespace vellumo::win32
