/*
 * Hands out controls and media that write into the player's public logs and fields. They hold the
 * player by reference, so it must outlive them, as even their destructors write to it.
 */
#include "tests/support/fake_media_player.h"

#include <sstream>

namespace vellumo {
namespace {

class FakeControls : public TransportControls {
 public:
  explicit FakeControls(FakeMediaPlayer& player) : player_(player) {}
  ~FakeControls() override { player_.releases.push_back("controls"); }
  void play() override { player_.calls.push_back("play"); }
  void pause() override { player_.calls.push_back("pause"); }
  double currentPosition() override {
    // Counted apart from `calls`, so polling the position does not clutter the log.
    ++player_.positionReads;
    return player_.position;
  }
  void setCurrentPosition(double seconds) override {
    // A stream drops trailing zeros: 12.5 is logged as "seek 12.5" and 3.0 as "seek 3".
    std::ostringstream text;
    text << "seek " << seconds;
    player_.calls.push_back(text.str());
    player_.position = seconds;
  }
  void setRate(double rate) override {
    std::ostringstream text;
    text << "rate " << rate;
    player_.calls.push_back(text.str());
    player_.rate = rate;
  }

 private:
  FakeMediaPlayer& player_;
};

class FakeMedia : public MediaItem {
 public:
  explicit FakeMedia(FakeMediaPlayer& player) : player_(player) {}
  ~FakeMedia() override { player_.releases.push_back("media"); }

 private:
  FakeMediaPlayer& player_;
};

}  // namespace

// Each call makes a new object, so each one logs its own "controls" when its last holder lets go.
std::shared_ptr<TransportControls> FakeMediaPlayer::controls() {
  return std::make_shared<FakeControls>(*this);
}

void FakeMediaPlayer::openRecording(std::string_view path) {
  calls.push_back("open " + std::string(path));
  mediaOpen = true;
}

std::shared_ptr<MediaItem> FakeMediaPlayer::currentMedia() {
  return mediaOpen ? std::make_shared<FakeMedia>(*this) : nullptr;
}

}  // namespace vellumo
