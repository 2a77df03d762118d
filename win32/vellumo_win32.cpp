/*
 * Joins the program's core to its two Win32 windows and to the timers, decoders, microphone and
 * folders it works with. The constructor hands the core pointers to these parts, then Connect
 * routes window, timer and control events to it; StartAt comes after that. Key messages pass
 * through OnKey, which turns them into a Command, and the board's menu yields the same Commands,
 * so both end in Carry. The help panel is kept here, laid over the board and fitted again whenever
 * the reading window is resized.
 */
#include "win32/vellumo_win32.h"

#include <commctrl.h>
#include <shlobj.h>

#include <chrono>
#include <filesystem>

#include "app/learner_menu.h"
#include "platform/host_path.h"
#include "platform/wide_text.h"
#include "practice/file_microphone.h"
#include "win32/resources.h"

namespace vellumo::win32 {
namespace {

// The program's own folder `name` in the user's known folder `known`; empty when there is none.
std::filesystem::path UserFolder(REFKNOWNFOLDERID known, const wchar_t* name) {
  wchar_t* found = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(known, 0, nullptr, &found))) {
    folder = std::filesystem::path(found) / L"Vellumo" / name;
  }
  // Freed whether or not the call succeeded, as the shell asks; a null pointer does no harm here.
  CoTaskMemFree(found);
  return folder;
}

// What the learner did (dictation) goes with their profile.
std::filesystem::path DataFolderPath() {
  // The empty name adds no folder below Vellumo, only a closing separator.
  return UserFolder(FOLDERID_RoamingAppData, L"");
}

std::int64_t SecondsSince1970() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::unique_ptr<Microphone> MicrophoneFor(const std::string& file, SoundDecoder& decoder,
                                          TickTimer& timer) {
  if (file.empty()) return std::make_unique<WaveInMicrophone>();
  auto microphone = std::make_unique<FileMicrophone>(file, decoder, timer);
  // The plain pointer stays good when the unique_ptr is handed to the caller, as the object itself
  // does not move. The timer must not tick once the microphone is gone.
  timer.SetTick([stand = microphone.get()] { stand->OnTick(); });
  return microphone;
}

// A window's background is never painted over its units: resized or maximised, the window is
// painted again after buttons that were already drawn, and would leave them empty grey boxes.
constexpr DWORD kPlayWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// The reading window is maximised, never minimised on its own: it goes with the play window.
constexpr DWORD kReadingWindowStyle = (WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX) | WS_CLIPCHILDREN;

// The bytes of a resource built into the program, in place: they stay mapped for the program's
// life, and a picture that is never shown is never read.
std::string_view ResourceBytes(int id) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const auto* bytes = static_cast<const char*>(LockResource(loaded));
  return bytes != nullptr ? std::string_view(bytes, SizeofResource(nullptr, found))
                          : std::string_view();
}

bool IsTrackbar(HWND hwnd) {
  // Zeroed first, so a failed call leaves an empty name, which matches nothing.
  wchar_t type[64]{};
  GetClassNameW(hwnd, type, 64);
  return std::wstring_view(type) == TRACKBAR_CLASSW;
}

// The core's key for a key message: the keys by their virtual codes (the keypad's +, − and 0 as
// the main ones), and ? by the character it types, which the layout decides.
std::optional<Key> CoreKey(const MSG& message) {
  // Characters must not reach the table below, whose codes mean keys: a typed 'p' is 0x70, which
  // is also VK_F1, and a full stop is 0x2E, also VK_DELETE.
  if (message.message == WM_CHAR) {
    return message.wParam == L'?' ? std::optional<Key>(Key::kQuestionMark) : std::nullopt;
  }
  // A letter's virtual code is its capital in ASCII, so 'J' matches with or without Shift. Both
  // minus keys give kMinus and both zeros kZero, but the main plus key gives kEquals and only the
  // keypad's gives kPlus.
  static constexpr std::pair<WPARAM, Key> kKeys[] = {
      {VK_SPACE, Key::kSpace},
      {VK_LEFT, Key::kLeft},
      {VK_RIGHT, Key::kRight},
      {VK_PRIOR, Key::kPageUp},
      {VK_NEXT, Key::kPageDown},
      {VK_F1, Key::kF1},
      {VK_F2, Key::kF2},
      {VK_F3, Key::kF3},
      {VK_F4, Key::kF4},
      {VK_F5, Key::kF5},
      {VK_F6, Key::kF6},
      {VK_F11, Key::kF11},
      {VK_RETURN, Key::kEnter},
      {'J', Key::kJ},
      {'K', Key::kK},
      {'V', Key::kV},
      {'W', Key::kW},
      {'Y', Key::kY},
      {'Z', Key::kZ},
      {'A', Key::kA},
      {'L', Key::kL},
      {'P', Key::kP},
      {'R', Key::kR},
      {'S', Key::kS},
      {'T', Key::kT},
      {'E', Key::kE},
      {VK_OEM_4, Key::kLeftBracket},
      {VK_OEM_6, Key::kRightBracket},
      {VK_OEM_5, Key::kBackslash},
      {VK_OEM_COMMA, Key::kComma},
      {VK_OEM_PERIOD, Key::kPeriod},
      {VK_OEM_PLUS, Key::kEquals},
      {VK_ADD, Key::kPlus},
      {VK_OEM_MINUS, Key::kMinus},
      {VK_SUBTRACT, Key::kMinus},
      {'0', Key::kZero},
      {VK_NUMPAD0, Key::kZero},
      {VK_DELETE, Key::kDelete},
  };
  for (const auto& [code, core] : kKeys) {
    if (code == message.wParam) return core;
  }
  return std::nullopt;
}

}  // namespace

void QuitProcess::EndProcess(int exitCode) {
  // Only posts WM_QUIT: the call returns, and the process goes on until the message loop takes the
  // message.
  PostQuitMessage(exitCode);
}

PlayWindowWin32::PlayWindowWin32()
    : window(play_window::kDesignRect, play_window::kDesignCaption, kPlayWindowStyle) {
  // These three boxes are members beside `controls`, so their handles are looked up here by id;
  // any other id gets null.
  controls.Stack([this](std::string_view id) -> HWND {
    if (id == "folderBox") return folderBox.Handle();
    if (id == "driveBox") return driveBox.Handle();
    if (id == "lessonList") return lessonList.Handle();
    return nullptr;
  });
}

ReadingWindowWin32::ReadingWindowWin32()
    : window(reading_window::kDesignRect, reading_window::kDesignCaption, kReadingWindowStyle) {
  board.Model().setRect(UnitRect("board"));
  // The default picture is copied out of the program's resources into a string, which the picture
  // unit is given as its own.
  pagePicture.showPicture(std::string(ResourceBytes(kDefaultPageResource)));
  window.PaintSeeThrough(controls.Unit("pageCounter").Handle());
  controls.Stack([this](std::string_view id) -> HWND {
    if (id == "board") return board.Handle();
    if (id == "pagePicture") return pagePicture.Handle();
    return nullptr;
  });
}

// Gathers plain pointers to this object's members, which keep their owner here. It is called while
// program_ is being built, so microphone_ and speech_ must be set by then. The speech port is null
// when no engine was found. Timing, lines and words each have their own decoder, because a second
// decodeSound on a shared Win32SoundDecoder would stop the first.
PracticePorts VellumoWin32::PracticePortsOf() {
  return {.timing = {.recordingDecoder = &decoder_,
                     .cache = &cache_,
                     .saving = &saving_,
                     .dialogs = &dialogs_,
                     .clipboard = &clipboard_},
          .dictation = {.secondsNow = SecondsSince1970},
          .shadowing = {.microphone = microphone_.get(),
                        .player = &takePlayer_,
                        .lineDecoder = &lineDecoder_},
          .words = {.decoder = &wordsDecoder_, .cache = &cache_},
          .speech = speech_.get(),
          .work = &work_,
          .data = &learnerData_};
}

// Members are built in the order the class declares them, not the order listed here: program_ has
// to come after everything it is given, down to the microphone and the speech engine.
VellumoWin32::VellumoWin32(LearnerSettings* settings, const std::string& microphoneFile)
    : cache_(CacheFolderPath()),
      learnerData_(DataFolderPath()),
      microphone_(MicrophoneFor(microphoneFile, microphoneFileDecoder_, microphoneFileTimer_)),
      speech_(SpeechEngineBesideProgram()),
      program_(
          std::make_unique<Program>(play_.form, reading_.form,
                                    ProgramServices{.files = files_,
                                                    .process = process_,
                                                    .practiceTimer = practiceTimer_,
                                                    .coverPicture = ResourceBytes(kCoverResource),
                                                    .settings = settings,
                                                    .practice = PracticePortsOf()})) {
  Connect();
}

VellumoWin32::~VellumoWin32() {
  // Runs in the destructor's body, while the windows, timers and ports the program uses still
  // exist.
  program_->RunExitCleanUp();
}

void VellumoWin32::Connect() {
  // The handlers refer to the Program itself, not to program_, so program_ must not be given
  // another one afterwards.
  Program& program = *program_;
  practiceTimer_.SetTick([&program] { program.OnPracticeTimer(); });
  // The handlers go by position: moved, resized, may close, destroyed. This window has no sizing
  // border and leaves the second empty.
  play_.window.SetHandlers({[&program] { program.OnPlayWindowMoved(); }, nullptr,
                            [&program] { return program.OnPlayWindowMayClose(); },
                            [&program] { program.OnPlayWindowDestroyed(); }});
  play_.player.SetEvents(&program);
  play_.playClock.SetTick([&program] { program.OnPlayClockTick(); });
  const auto pressed = [&program](UnitPress press) { program.OnUnitPressed(press); };
  play_.controls.ConnectPresses(pressed);
  play_.folderBox.SetLeftButtonReleased([&program] { program.OnFolderBoxLeftButtonReleased(); });
  play_.window.OnCommand(play_.driveBox.Id(), [&program](int code) {
    // A combo box sends a command for opening, closing and focus as well; only a changed selection
    // counts.
    if (code == CBN_SELCHANGE) program.OnDriveChanged();
  });
  play_.lessonList.SetChosen([&program] { program.OnLessonSelected(); });

  reading_.window.SetHandlers({nullptr,
                               [this] {
                                 // The program hears of the new size first, so that FitHelp
                                 // measures the board as it stands after that.
                                 program_->OnReadingWindowResized();
                                 FitHelp();
                               },
                               [&program] { return program.OnReadingWindowMayClose(); },
                               [&program] { program.OnReadingWindowDestroyed(); }});
  reading_.board.SetEvents(&program);
  reading_.board.SetMenu([this](POINT at) { ShowMenu(at); });
  reading_.controls.ConnectPresses(pressed);
  reading_.lineTimer.SetTick([&program] { program.OnLineTimer(); });
  reading_.waveform.onPressed = [&program](int x) { program.OnWaveformPressed(x); };
  reading_.waveform.onDragged = [&program](int x) { program.OnWaveformDragged(x); };
  reading_.waveform.onReleased = [&program](int x) { program.OnWaveformReleased(x); };
}

void VellumoWin32::StartAt(const StartPlace& place, const Remembered& remembered) {
  program_->Start(place, remembered);
  // Read from the folder box after Start, so the drive shown matches the folder the program begins
  // in.
  play_.driveBox.ShowDriveOf(play_.folderBox.folder());
  // Moves from here on are the user's; the ones while the windows first appear are not.
  play_.window.ReportMoves();
  reading_.window.ReportMoves();
}

// True means the key has been used up here; false leaves it to the control that has the focus.
bool VellumoWin32::OnKey(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_CHAR) return false;
  // The message is addressed to the focused control, so its top window is looked up; keys meant
  // for dialogs have another root and are left alone.
  const HWND root = GetAncestor(message.hwnd, GA_ROOT);
  if (root != play_.window.Handle() && root != reading_.window.Handle()) return false;
  if (help_ && help_->isVisible()) {  // any key closes the panel, and does nothing else
    HideHelp();
    return true;
  }
  // Asked before the key table, which has Enter too and would make a command of it.
  if (message.hwnd == reading_.dictation.Box() && OnDictationKey(message)) return true;
  const std::optional<Key> core = CoreKey(message);
  if (!core) return false;
  // The high bit tells whether the key is down. Alt alone arrives as WM_SYSKEYDOWN, turned away
  // above, but Ctrl+Alt and AltGr arrive as WM_KEYDOWN with both set.
  const std::optional<Command> command =
      CommandForKey({*core, (GetKeyState(VK_CONTROL) & 0x8000) != 0,
                     (GetKeyState(VK_MENU) & 0x8000) != 0, FocusOf(message.hwnd)});
  if (!command) return false;
  Carry(*command);
  return true;
}

KeyFocus VellumoWin32::FocusOf(HWND focus) const {
  if (focus == reading_.dictation.Box()) return KeyFocus::kText;
  // The lists find an entry by the letters typed; they and the bars use the arrows themselves.
  if (focus == play_.lessonList.Handle() || focus == play_.folderBox.Handle()) {
    return KeyFocus::kList;
  }
  return IsTrackbar(focus) ? KeyFocus::kArrows : KeyFocus::kNothing;
}

bool VellumoWin32::OnDictationKey(const MSG& message) {
  // A one-line box beeps at Enter and gives Tab to the next control: both are the program's here,
  // and their characters are swallowed.
  const bool enter = message.wParam == VK_RETURN;
  const bool tab = message.wParam == VK_TAB;
  if (!enter && !tab) return false;
  if ((GetKeyState(VK_CONTROL) & 0x8000) != 0 || (GetKeyState(VK_MENU) & 0x8000) != 0) return false;
  // Enter and Tab have the same codes, 13 and 9, as key and as character. Acting on the key alone
  // keeps one press from counting twice.
  if (message.message == WM_KEYDOWN) {
    if (enter) program_->OnDictationEntered();
    if (tab) program_->OnDictationHint();
  }
  return true;
}

void VellumoWin32::Carry(const Command& command) {
  // A command's two parts are looked at separately: the learner's part goes to the program, the
  // window's part is done here.
  if (command.learner) program_->OnLearnerAction(*command.learner);
  if (command.window == WindowAction::kFullScreen) reading_.window.ToggleFullScreen();
  if (command.window == WindowAction::kHelp) ShowHelp();
}

// `at` is in screen coordinates, as TrackPopupMenu takes it.
void VellumoWin32::ShowMenu(POINT at) {
  HMENU menu = CreatePopupMenu();
  // Ids start at 1, because TrackPopupMenu answers 0 when the menu is closed without a choice.
  UINT id = 1;
  for (const MenuEntry& entry : LearnerMenu()) {
    if (entry.text == nullptr) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      // A separator uses up an id too, which keeps each id one more than its entry's index: with
      // an entry, a separator and an entry, the last has id 3 and is LearnerMenu()[2].
      ++id;
      continue;
    }
    std::optional<bool> ticked = MenuEntryTicked(entry, *program_);
    // Full screen is the window's own state, so its tick is taken from the window.
    if (entry.command.window == WindowAction::kFullScreen) ticked = reading_.window.IsFullScreen();
    const std::wstring text =
        WideFromUtf8(MenuEntryText(entry, *program_) + "\t" + KeyLabel(entry.command));
    AppendMenuW(menu, MF_STRING | (ticked.value_or(false) ? MF_CHECKED : 0), id++, text.c_str());
  }
  // TPM_RETURNCMD gives the chosen id back here instead of sending WM_COMMAND to the window.
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x,
                                                       at.y, 0, reading_.window.Handle(), nullptr));
  DestroyMenu(menu);
  if (chosen == 0) return;
  Carry(LearnerMenu()[chosen - 1].command);
}

void VellumoWin32::ShowHelp() {
  // A panel over the board; any key closes it.
  if (!help_) {
    help_ = std::make_unique<ControlUnit>(reading_.window, L"STATIC", WS_BORDER,
                                          reading_.board.Model().rect(), "");
  }
  // Shown before it is fitted, as FitHelp does nothing for a hidden panel.
  help_->setVisible(true);
  FitHelp();
}

// Needs help_ to exist. The panel's font is selected for measuring, since a fresh device context
// has the system font, and the former one is put back before release.
int VellumoWin32::HelpRowHeight() const {
  HDC dc = GetDC(help_->Handle());
  const HGDIOBJ before =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(help_->Handle(), WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, before);
  ReleaseDC(help_->Handle(), dc);
  return metrics.tmHeight + metrics.tmExternalLeading;
}

void VellumoWin32::FitHelp() {
  // The panel covers the board at whatever size the window gives it, and shows every key: the
  // rows go on in another column where the board ends.
  if (!help_ || !help_->isVisible()) return;
  const Rect board = reading_.board.Model().rect();
  help_->setRect(board);
  // The panel is raised above the board first and the columns after it below. They are its
  // siblings in the reading window, so in the other order it would cover them.
  SetWindowPos(help_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  constexpr int kMargin = 8;
  const std::vector<std::vector<KeyRow>> columns =
      KeyColumns(KeyRows(), HelpRowHeight(), board.height - 2 * kMargin);
  // Surplus columns are dropped here, and new places start null until the loop makes their units.
  helpColumns_.resize(columns.size());
  // A board 616 wide with three columns leaves 600, so each is 200 wide and they start 8, 208 and
  // 408 from its left. The floor of 1 avoids dividing by zero when there are no rows.
  const int width =
      (board.width - 2 * kMargin) / std::max<int>(1, static_cast<int>(columns.size()));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::string text;
    // SS_LEFTNOWORDWRAP expands the tab between keys and text but never wraps, so a row takes just
    // the one line counted for it.
    for (const KeyRow& row : columns[i]) text += row.keys + "\t" + row.text + "\r\n";
    const Rect place{board.left + kMargin + static_cast<int>(i) * width, board.top + kMargin, width,
                     board.height - 2 * kMargin};
    if (!helpColumns_[i]) {
      helpColumns_[i] =
          std::make_unique<ControlUnit>(reading_.window, L"STATIC", SS_LEFTNOWORDWRAP, place, text);
    }
    helpColumns_[i]->setCaption(text);
    helpColumns_[i]->setRect(place);
    helpColumns_[i]->setVisible(true);
    SetWindowPos(helpColumns_[i]->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

void VellumoWin32::HideHelp() {
  if (help_) help_->setVisible(false);
  // The units are kept for the next showing. None is null, since FitHelp fills every place it
  // makes.
  for (const std::unique_ptr<ControlUnit>& column : helpColumns_) column->setVisible(false);
}

std::filesystem::path CacheFolderPath() {
  // The local folder stays on this machine, unlike the roaming one that holds the learner's data.
  return UserFolder(FOLDERID_LocalAppData, L"envelopes");
}

namespace {

// The folder of the running program, not the current directory, which a shortcut can set
// elsewhere.
std::filesystem::path ProgramFolder() {
  wchar_t program[MAX_PATH]{};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  return std::filesystem::path(program).parent_path();
}

}  // namespace

std::unique_ptr<SphinxSpeechEngine> SpeechEngineBesideProgram() {
  std::filesystem::path folder = ProgramFolder() / L"speech";
  std::error_code error;
  // The error code keeps the check from throwing: a file that cannot be examined counts as absent,
  // and there is no engine.
  if (!std::filesystem::is_regular_file(folder / L"cmudict-en-us.dict", error)) return nullptr;
  // The engine's C library opens its files by names in the system's code page: the folder's
  // short name, where it has one, holds none of the characters the code page may lack.
  wchar_t shortName[MAX_PATH]{};
  if (GetShortPathNameW(folder.c_str(), shortName, MAX_PATH) > 0) folder = shortName;
  BOOL lossy = FALSE;
  // Without WC_NO_BEST_FIT_CHARS a missing character could become a similar one without setting
  // `lossy`, and the name would point elsewhere. The size counts the closing zero, so 1 means an
  // empty name.
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, folder.c_str(), -1, nullptr, 0,
                                       nullptr, &lossy);
  if (size <= 1 || lossy) return nullptr;
  std::string name(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, folder.c_str(), -1, name.data(), size, nullptr,
                      nullptr);
  // Drops the closing zero: a folder name of 20 ASCII characters was measured as 21.
  name.resize(static_cast<std::size_t>(size - 1));
  return std::make_unique<SphinxSpeechEngine>(name);
}

std::optional<std::string> DemoFolder() {
  std::error_code error;
  const std::filesystem::path demo = ProgramFolder() / L"demo";
  if (!std::filesystem::is_directory(demo, error)) return std::nullopt;
  return BytesFromHostPath(demo);
}

std::string DefaultStartFolder() {
  // Without a demo folder beside the program, the start is the program's own folder.
  return DemoFolder().value_or(BytesFromHostPath(ProgramFolder()));
}

}  // namespace vellumo::win32
