// What the program needs of the media player: its transport controls, the media it holds, opening a
// recording, and two events.
#pragma once

#include <memory>
#include <string_view>

namespace vellumo {

// How far the player is with opening a recording.
enum class OpenState {
  kOpening,  // a recording was asked for and is being read
  kOpen,     // a media item is open and ready
};

// What the player is doing with the media item it holds.
enum class PlayerState {
  kStopped,  // by the player's own stop, and at the end of the recording
  kPaused,
  kPlaying,
};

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
  // Drops what the player had and opens the recording at the host path `path`; it starts playing
  // by itself once open.
  virtual void openRecording(std::string_view path) = 0;
  // The media item now open, or null when none is.
  virtual std::shared_ptr<MediaItem> currentMedia() = 0;
};

// The player's events. Both arrive on the GUI thread (a player that learns something on a worker
// hands it over first), from the event loop or from inside the program's own call to the player
// that caused them (opening, play, pause): a handler must not count on either.
class MediaPlayerEvents {
 public:
  virtual ~MediaPlayerEvents() = default;
  // After `openRecording`: kOpening while the recording is read, kOpen once it is ready (not at
  // all for a recording that cannot be played).
  virtual void OnOpenStateChange(OpenState newState) = 0;
  // Whenever the player starts, pauses or stops, whoever asked it to: the program, the player's
  // own control bar, or the end of the recording (kStopped).
  virtual void OnPlayStateChange(PlayerState newState) = 0;
};

}  // namespace vellumo
