#include "win32/recording_player.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/host_file_system.h"
#include "platform/wide_text.h"

namespace vellumo::win32 {
namespace {

// The seek bar counts tenths of a second of the recording: its arrow keys step 5 seconds and its
// page keys 30, as a player's seek bar does.
constexpr int kSeekStepsPerSecond = 10;
constexpr int kSeekLineSeconds = 5;
constexpr int kSeekPageSeconds = 30;
constexpr int kPositionShownEveryMs = 200;

class Controls : public TransportControls {
 public:
  explicit Controls(RecordingPlayer& player) : player_(player) {}
  void play() override { player_.Play(); }
  void pause() override { player_.Pause(); }
  double currentPosition() override { return player_.Position(); }
  void setCurrentPosition(double seconds) override { player_.SetPosition(seconds); }
  void setRate(double rate) override { player_.SetRate(rate); }

 private:
  RecordingPlayer& player_;
};

// A click in the groove pages towards the point; a player's seek bar goes to the point at once.
// So a press beside the handle first moves the handle under the cursor, and the bar then takes
// the press as a grip on the handle: held, dragged and let go as any grip is.
LRESULT CALLBACK JumpToTheClickedPoint(HWND bar, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR) {
  if (message != WM_LBUTTONDOWN) return DefSubclassProc(bar, message, wParam, lParam);
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT thumb{};
  SendMessageW(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  RECT channel{};
  SendMessageW(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  if (!PtInRect(&thumb, at) && channel.right > channel.left) {
    const auto low = static_cast<double>(SendMessageW(bar, TBM_GETRANGEMIN, 0, 0));
    const auto high = static_cast<double>(SendMessageW(bar, TBM_GETRANGEMAX, 0, 0));
    const double along = std::clamp(static_cast<double>(at.x - channel.left) /
                                        static_cast<double>(channel.right - channel.left),
                                    0.0, 1.0);
    SendMessageW(bar, TBM_SETPOS, TRUE,
                 static_cast<LPARAM>(std::lround(low + along * (high - low))));
    SendMessageW(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    // The grip lands on the handle's middle, wherever the rounding put it.
    lParam = MAKELPARAM((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
  }
  return DefSubclassProc(bar, message, wParam, lParam);
}

Rect Piece(const Rect& bar, int left, int width) {
  return {bar.left + left, bar.top + 10, width, 24};
}

}  // namespace

RecordingPlayer::RecordingPlayer(FormWindow& form, const Rect& rect)
    : play_(form, L"BUTTON", BS_PUSHBUTTON, Piece(rect, 4, 26), "\xE2\x96\xB6"),
      pause_(form, L"BUTTON", BS_PUSHBUTTON, Piece(rect, 32, 26), "\xE2\x80\x96"),
      stop_(form, L"BUTTON", BS_PUSHBUTTON, Piece(rect, 60, 26), "\xE2\x96\xA0"),
      seek_(form, TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS, Piece(rect, 90, rect.width - 190)),
      rate_(form, L"STATIC", SS_CENTER, Piece(rect, rect.width - 100, 40), ""),
      volume_(form, TRACKBAR_CLASSW, TBS_HORZ | TBS_NOTICKS, Piece(rect, rect.width - 58, 56)),
      output_(
          form, [this](std::span<std::int16_t> block) { return Fill(block); },
          [this] { OnDrained(); }) {
  SendMessageW(volume_.Handle(), TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  SendMessageW(volume_.Handle(), TBM_SETPOS, TRUE, 100);
  rate_.setVisible(false);
  SetWindowSubclass(seek_.Handle(), JumpToTheClickedPoint, 1, 0);
  form.OnCommand(play_.Id(), [this](int) { Play(); });
  form.OnCommand(pause_.Id(), [this](int) { Pause(); });
  form.OnCommand(stop_.Id(), [this](int) { Stop(); });
  form.OnMessage(WM_HSCROLL, [this](WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) != seek_.Handle() || recording_ == nullptr) return;
    if (LOWORD(wParam) == TB_THUMBTRACK || LOWORD(wParam) == TB_ENDTRACK) return;  // once let go
    const LRESULT step = SendMessageW(seek_.Handle(), TBM_GETPOS, 0, 0);
    SetPosition(static_cast<double>(step) / kSeekStepsPerSecond);
  });
  positionTimer_.SetTick([this] { ShowPosition(); });
}

RecordingPlayer::~RecordingPlayer() {
  Close();
}

void RecordingPlayer::Close() {
  output_.Close();
  positionTimer_.setInterval(0);
  recording_.reset();
  stretch_.reset();
  state_ = PlayerState::kStopped;
  ended_ = false;
}

std::shared_ptr<TransportControls> RecordingPlayer::controls() {
  return std::make_shared<Controls>(*this);
}

void RecordingPlayer::openRecording(std::string_view path) {
  Close();
  auto recording = std::make_unique<StreamedRecording>();
  if (!recording->Open(ResolveHostPath(path).wstring()) ||
      !output_.Open(recording->SampleRate(), recording->Channels())) {
    return;  // nothing to play: a recording that is not one, or no sound card for it
  }
  recording_ = std::move(recording);
  stretch_ = std::make_unique<TimeStretch>(recording_->SampleRate(), recording_->Channels());
  stretch_->setRate(rateWanted_);
  const HWND bar = seek_.Handle();
  SendMessageW(bar, TBM_SETRANGEMIN, FALSE, 0);
  SendMessageW(bar, TBM_SETRANGEMAX, TRUE,
               static_cast<LPARAM>(recording_->DurationSeconds() * kSeekStepsPerSecond));
  SendMessageW(bar, TBM_SETLINESIZE, 0, kSeekLineSeconds * kSeekStepsPerSecond);
  SendMessageW(bar, TBM_SETPAGESIZE, 0, kSeekPageSeconds * kSeekStepsPerSecond);
  output_.Restart(0);
  if (events_ != nullptr) events_->OnOpenStateChange(OpenState::kOpen);
  Play();  // it starts by itself
}

std::shared_ptr<MediaItem> RecordingPlayer::currentMedia() {
  return recording_ != nullptr ? std::make_shared<MediaItem>() : nullptr;
}

void RecordingPlayer::Play() {
  if (recording_ == nullptr) return;
  if (ended_) Seek(0);           // played to its end: again from the start, as a player does
  if (!output_.Start()) return;  // the card cannot be had now
  Become(PlayerState::kPlaying);
}

void RecordingPlayer::Pause() {
  if (recording_ == nullptr) return;
  output_.Pause();
  // The card let go of what it had beyond what was heard: the stretch reads on from there.
  stretch_->seek(std::llround(output_.Heard()));
  Become(PlayerState::kPaused);
}

void RecordingPlayer::Stop() {
  if (recording_ == nullptr) return;
  output_.Pause();
  Seek(0);
  Become(PlayerState::kStopped);
}

void RecordingPlayer::Become(PlayerState state) {
  state_ = state;
  // The handle follows the sound only while there is sound; standing, it shows where it stands.
  positionTimer_.setInterval(state == PlayerState::kPlaying ? kPositionShownEveryMs : 0);
  ShowPosition();
  if (events_ != nullptr) events_->OnPlayStateChange(state);
}

double RecordingPlayer::Position() const {
  if (recording_ == nullptr) return 0.0;
  return output_.Heard() / recording_->SampleRate();
}

void RecordingPlayer::SetPosition(double seconds) {
  if (recording_ == nullptr) return;
  Seek(seconds);
  ShowPosition();
}

void RecordingPlayer::Seek(double seconds) {
  ended_ = false;
  // The nearest frame: one short of a line's start would read as the line before it.
  const std::int64_t frame = std::llround(std::max(0.0, seconds) * recording_->SampleRate());
  stretch_->seek(frame);
  output_.Restart(static_cast<double>(frame));
}

void RecordingPlayer::SetRate(double rate) {
  rateWanted_ = rate;
  if (stretch_ != nullptr) stretch_->setRate(rate);
  wchar_t text[16]{};
  std::swprintf(text, 16, L"%g\u00D7", rate);
  rate_.setCaption(Utf8FromWide(text));
  rate_.setVisible(rate != 1.0);
}

WaveOutput::Filled RecordingPlayer::Fill(std::span<std::int16_t> block) {
  WaveOutput::Filled filled{0, stretch_->position(), stretch_->rate()};
  // From a second before where it plays on: the stretch looks a little back.
  const std::int64_t from =
      std::max<std::int64_t>(0, std::llround(filled.from) - recording_->SampleRate());
  recording_->Read(from,
                   [&](std::span<const std::int16_t> samples, std::int64_t first, bool complete) {
                     filled.frames = stretch_->render({samples, first}, complete, block);
                     ended_ = complete && filled.frames == 0;
                   });
  // The slider's 0-100 as loudness: half way is half the amplitude, about a quarter as loud as a
  // listener hears it.
  const int level = static_cast<int>(SendMessageW(volume_.Handle(), TBM_GETPOS, 0, 0));
  if (level < 100) {
    for (std::int16_t& sample : block.first(filled.frames * recording_->Channels())) {
      sample = static_cast<std::int16_t>(sample * level / 100);
    }
  }
  return filled;
}

void RecordingPlayer::OnDrained() {
  if (!ended_ || state_ != PlayerState::kPlaying) return;
  // At its end, as a player stands there.
  output_.Pause();
  Become(PlayerState::kStopped);
}

void RecordingPlayer::ShowPosition() {
  // While the learner holds the handle, it stays where they hold it.
  if (recording_ == nullptr || GetCapture() == seek_.Handle()) return;
  SendMessageW(seek_.Handle(), TBM_SETPOS, TRUE,
               static_cast<LPARAM>(Position() * kSeekStepsPerSecond));
}

}  // namespace vellumo::win32
