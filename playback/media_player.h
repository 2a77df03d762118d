// What the program needs of the media player: its transport controls, the media it holds, opening a
// recording, and two events.
#pragma once

#include <memory>
#include <string_view>

namespace vellumo {

// The open state the player reports once a media item is open and ready.
inline constexpr int kMediaOpen = 13;
// The play states the player reports.
inline constexpr int kPlayStateStopped = 1;  // also at the end of the recording
inline constexpr int kPlayStatePaused = 2;
inline constexpr int kPlayStatePlaying = 3;

// The player's transport controls.
class TransportControls {
 public:
  virtual ~TransportControls() = default;
  virtual void play() = 0;  // starts, or resumes where paused
  virtual void pause() = 0;
  virtual double currentPosition() = 0;  // seconds from the start of the media
  virtual void setCurrentPosition(double seconds) = 0;
  // Media time per second of real time (1 is normal); the voice keeps its pitch.
  virtual void setRate(double rate) = 0;
};

// A media item the player holds open. A reference to it keeps nothing else alive.
class MediaItem {
 public:
  virtual ~MediaItem() = default;
};

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;
  virtual std::shared_ptr<TransportControls> controls() = 0;
  // Drops what the player had and opens the recording at `path`; it starts playing by itself.
  virtual void setURL(std::string_view path) = 0;
  // The media item now open, or null when none is.
  virtual std::shared_ptr<MediaItem> currentMedia() = 0;
};

class MediaPlayerEvents {
 public:
  virtual ~MediaPlayerEvents() = default;
  virtual void OnOpenStateChange(int newState) = 0;
  virtual void OnPlayStateChange(int newState) = 0;
};

}  // namespace vellumo
