// The timing editor's waveform under the board: what it draws is worked out by the program; the
// view only draws it and reports the pointer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lesson/animation_board.h"
#include "platform/controls.h"

namespace vellumo {

// The strip's looks, the same in every front end.
inline constexpr Colour kWaveformBackground = Rgb(0xF4, 0xF4, 0xF0);
inline constexpr Colour kWaveformColour = Rgb(0x4A, 0x78, 0xA8);
inline constexpr Colour kWaveformMarkColour = Rgb(0xE0, 0x8A, 0x1E);
inline constexpr Colour kWaveformCurrentMarkColour = Rgb(0xD0, 0x10, 0x10);
inline constexpr Colour kWaveformPlayColour = Rgb(0x20, 0x20, 0x20);
inline constexpr int kWaveformLabelPixels = 11;

struct WaveformMark {
  int x = 0;          // the line's start, in the view's pixels
  std::string label;  // the line's number
  bool current = false;
  friend bool operator==(const WaveformMark&, const WaveformMark&) = default;
};

struct WaveformPicture {
  // Per pixel column from the left: the lowest and highest sample, in 1/32767ths of full scale.
  std::vector<std::int16_t> low;
  std::vector<std::int16_t> high;
  std::vector<WaveformMark> marks;
  int playX = -1;  // the play position's column; -1 when it is outside the view
  friend bool operator==(const WaveformPicture&, const WaveformPicture&) = default;
};

class WaveformView : public Placed {
 public:
  // Draws `picture` from now on (a view with no columns draws an empty strip).
  virtual void showWaveform(const WaveformPicture& picture) = 0;
};

}  // namespace vellumo
