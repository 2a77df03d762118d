#include "win32/directshow_player.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/host_file_system.h"
#include "platform/wide_text.h"

namespace vellumo::win32 {
namespace {

constexpr UINT kGraphEvent = WM_APP + 1;
constexpr double kUnitsPerSecond = 1e7;  // DirectShow's 100-nanosecond units
// The seek bar counts tenths of a second of the recording: its arrow keys step 5 seconds and its
// page keys 30, as a player's seek bar does.
constexpr int kSeekStepsPerSecond = 10;
constexpr int kSeekLineSeconds = 5;
constexpr int kSeekPageSeconds = 30;

class Controls : public TransportControls {
 public:
  explicit Controls(DirectShowPlayer& player) : player_(player) {}
  void play() override { player_.Play(); }
  void pause() override { player_.Pause(); }
  double currentPosition() override { return player_.Position(); }
  void setCurrentPosition(double seconds) override { player_.SetPosition(seconds); }
  void setRate(double rate) override { player_.SetRate(rate); }

 private:
  DirectShowPlayer& player_;
};

template <class T>
void Release(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

Rect Piece(const Rect& bar, int left, int width) {
  return {bar.left + left, bar.top + 10, width, 24};
}

}  // namespace

DirectShowPlayer::DirectShowPlayer(FormWindow& form, const Rect& rect)
    : form_(form),
      play_(form, L"BUTTON", BS_PUSHBUTTON, Piece(rect, 4, 26), "\xE2\x96\xB6"),
      pause_(form, L"BUTTON", BS_PUSHBUTTON, Piece(rect, 32, 26), "\xE2\x80\x96"),
      stop_(form, L"BUTTON", BS_PUSHBUTTON, Piece(rect, 60, 26), "\xE2\x96\xA0"),
      seek_(form, TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS, Piece(rect, 90, rect.width - 190)),
      rate_(form, L"STATIC", SS_CENTER, Piece(rect, rect.width - 100, 40), ""),
      volume_(form, TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS, Piece(rect, rect.width - 58, 56)) {
  SendMessageW(volume_.Handle(), TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  SendMessageW(volume_.Handle(), TBM_SETPOS, TRUE, 100);
  rate_.setVisible(false);
  form.OnCommand(play_.Id(), [this](int) { Play(); });
  form.OnCommand(pause_.Id(), [this](int) { Pause(); });
  form.OnCommand(stop_.Id(), [this](int) { Stop(); });
  form.OnMessage(WM_HSCROLL, [this](WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) == volume_.Handle()) ApplyVolume();
    if (reinterpret_cast<HWND>(lParam) != seek_.Handle() || seeking_ == nullptr) return;
    if (LOWORD(wParam) == TB_THUMBTRACK || LOWORD(wParam) == TB_ENDTRACK) return;  // once let go
    const LRESULT step = SendMessageW(seek_.Handle(), TBM_GETPOS, 0, 0);
    SetPosition(static_cast<double>(step) / kSeekStepsPerSecond);
  });
  form.OnMessage(kGraphEvent, [this](WPARAM, LPARAM) { OnGraphEvent(); });
  positionTimer_.SetTick([this] { ShowPosition(); });
  positionTimer_.setInterval(200);
}

DirectShowPlayer::~DirectShowPlayer() {
  Close();
}

void DirectShowPlayer::Close() {
  if (control_ != nullptr) control_->Stop();
  if (graphEvents_ != nullptr) graphEvents_->SetNotifyWindow(0, 0, 0);
  Release(graphEvents_);
  Release(audio_);
  Release(seeking_);
  Release(control_);
  Release(graph_);
}

std::shared_ptr<TransportControls> DirectShowPlayer::controls() {
  return std::make_shared<Controls>(*this);
}

void DirectShowPlayer::openRecording(std::string_view path) {
  Close();
  const std::wstring file = ResolveHostPath(path).wstring();
  if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&graph_))) ||
      FAILED(graph_->RenderFile(file.c_str(), nullptr))) {
    Close();  // nothing to play: a recording that is not one
    return;
  }
  graph_->QueryInterface(IID_PPV_ARGS(&control_));
  graph_->QueryInterface(IID_PPV_ARGS(&seeking_));
  graph_->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&audio_));
  ApplyVolume();
  if (SUCCEEDED(
          graph_->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&graphEvents_)))) {
    graphEvents_->SetNotifyWindow(reinterpret_cast<OAHWND>(form_.Handle()), kGraphEvent, 0);
  }
  if (seeking_ != nullptr && rateWanted_ != 1.0) seeking_->SetRate(rateWanted_);
  LONGLONG duration = 0;
  if (seeking_ != nullptr && SUCCEEDED(seeking_->GetDuration(&duration))) {
    const HWND bar = seek_.Handle();
    SendMessageW(bar, TBM_SETRANGEMIN, FALSE, 0);
    SendMessageW(
        bar, TBM_SETRANGEMAX, TRUE,
        static_cast<LPARAM>(static_cast<double>(duration) / kUnitsPerSecond * kSeekStepsPerSecond));
    SendMessageW(bar, TBM_SETLINESIZE, 0, kSeekLineSeconds * kSeekStepsPerSecond);
    SendMessageW(bar, TBM_SETPAGESIZE, 0, kSeekPageSeconds * kSeekStepsPerSecond);
  }
  if (events_ != nullptr) events_->OnOpenStateChange(OpenState::kOpen);
  Play();  // it starts by itself
}

std::shared_ptr<MediaItem> DirectShowPlayer::currentMedia() {
  return graph_ != nullptr ? std::make_shared<MediaItem>() : nullptr;
}

void DirectShowPlayer::Play() {
  if (control_ == nullptr) return;
  control_->Run();
  if (events_ != nullptr) events_->OnPlayStateChange(PlayerState::kPlaying);
}

void DirectShowPlayer::Pause() {
  if (control_ == nullptr) return;
  control_->Pause();
  if (events_ != nullptr) events_->OnPlayStateChange(PlayerState::kPaused);
}

void DirectShowPlayer::Stop() {
  if (control_ == nullptr) return;
  control_->Pause();
  SetPosition(0.0);
  if (events_ != nullptr) events_->OnPlayStateChange(PlayerState::kStopped);
}

double DirectShowPlayer::Position() const {
  LONGLONG position = 0;
  if (seeking_ == nullptr || FAILED(seeking_->GetCurrentPosition(&position))) return 0.0;
  return static_cast<double>(position) / kUnitsPerSecond;
}

void DirectShowPlayer::SetPosition(double seconds) {
  if (seeking_ == nullptr) return;
  LONGLONG position = static_cast<LONGLONG>(std::max(0.0, seconds) * kUnitsPerSecond);
  seeking_->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                         AM_SEEKING_NoPositioning);
  ShowPosition();
}

void DirectShowPlayer::SetRate(double rate) {
  rateWanted_ = rate;
  if (seeking_ != nullptr) seeking_->SetRate(rate);
  wchar_t text[16]{};
  std::swprintf(text, 16, L"%g\u00D7", rate);
  rate_.setCaption(Utf8FromWide(text));
  rate_.setVisible(rate != 1.0);
}

void DirectShowPlayer::ApplyVolume() {
  if (audio_ == nullptr) return;
  // The slider's 0-100 on DirectShow's scale of hundredths of a decibel, 0 the loudest: half
  // way is about a quarter as loud, as a listener hears it.
  const auto level = static_cast<double>(SendMessageW(volume_.Handle(), TBM_GETPOS, 0, 0));
  const long centibels =
      level <= 0 ? -10000
                 : static_cast<long>(std::max(-10000.0, 2000.0 * std::log10(level / 100.0)));
  audio_->put_Volume(centibels);
}

void DirectShowPlayer::ShowPosition() {
  // While the learner holds the handle, it stays where they hold it.
  if (seeking_ == nullptr || GetCapture() == seek_.Handle()) return;
  SendMessageW(seek_.Handle(), TBM_SETPOS, TRUE,
               static_cast<LPARAM>(Position() * kSeekStepsPerSecond));
}

void DirectShowPlayer::OnGraphEvent() {
  if (graphEvents_ == nullptr) return;
  long code = 0;
  LONG_PTR first = 0;
  LONG_PTR second = 0;
  while (graphEvents_ != nullptr && SUCCEEDED(graphEvents_->GetEvent(&code, &first, &second, 0))) {
    graphEvents_->FreeEventParams(code, first, second);
    if (code == EC_COMPLETE && events_ != nullptr) {
      if (control_ != nullptr) control_->Pause();  // at its end, as a player stands there
      events_->OnPlayStateChange(PlayerState::kStopped);
    }
  }
}

}  // namespace vellumo::win32
