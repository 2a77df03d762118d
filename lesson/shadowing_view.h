// Shadowing's strip under the board: the speaker's line and the learner's take drawn one under
// the other, aligned in time, each with its pitch; a level meter while the take is recorded; the
// score and its word. What it draws is worked out by the program; the view only draws it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lesson/animation_board.h"
#include "platform/controls.h"

namespace vellumo {

inline constexpr Colour kShadowBackground = Rgb(0xF4, 0xF4, 0xF0);
inline constexpr Colour kSpeakerWaveColour = Rgb(0x4A, 0x78, 0xA8);
inline constexpr Colour kTakeWaveColour = Rgb(0x3C, 0x96, 0x50);
inline constexpr Colour kPitchColour = Rgb(0xD0, 0x50, 0x10);
inline constexpr Colour kLevelColour = Rgb(0xE0, 0x30, 0x30);
inline constexpr Colour kShadowTextColour = Rgb(0x20, 0x20, 0x20);
inline constexpr int kShadowTextPixels = 12;

// One of the two rows: per pixel column from the left, the lowest and highest sample in
// 1/32767ths of full scale, and the pitch as a height from the row's bottom (0–100 % of the
// row), -1 where there is none.
struct ShadowRow {
  std::vector<std::int16_t> low;
  std::vector<std::int16_t> high;
  std::vector<std::int8_t> pitch;
  friend bool operator==(const ShadowRow&, const ShadowRow&) = default;
};

inline constexpr Colour kTakeSaidColour = Rgb(0x2E, 0x9E, 0x44);
inline constexpr Colour kTakeUnclearColour = Rgb(0xE0, 0x8A, 0x00);
inline constexpr Colour kTakeMissingColour = Rgb(0xD0, 0x30, 0x30);
inline constexpr int kShadowWordBarPixels = 4;

// A word of the take under the columns it was said in, in the colour of its rating: a bar along
// the bottom of the take's row.
struct ShadowWordMark {
  int fromColumn = 0;
  int toColumn = 0;  // past the last
  Colour colour = 0;
  friend bool operator==(const ShadowWordMark&, const ShadowWordMark&) = default;
};

struct ShadowPicture {
  ShadowRow speaker;  // the line as the speaker says it
  ShadowRow take;     // the learner's take, each column under the speaker's column it met
  std::vector<ShadowWordMark> words;  // the take's words, rated
  int level = -1;    // while recording, how loud the learner is now, 0–100; -1 when not
  std::string text;  // what the strip says: where it is, the score and its word, the keys
  friend bool operator==(const ShadowPicture&, const ShadowPicture&) = default;
};

// Where the strip's parts stand in a strip of `width` × `height`, the same in every front end: the
// text along the bottom, the level meter at the right while recording, the speaker's row over the
// take's in what is left.
struct ShadowStripPlaces {
  Rect speaker;
  Rect take;
  Rect meter;  // empty when there is no meter
  Rect text;
};
inline ShadowStripPlaces PlacesInShadowStrip(int width, int height, bool meter) {
  const int textHeight = kShadowTextPixels + 6;
  const int meterWidth = meter ? 10 : 0;
  const int rows = height - textHeight > 0 ? height - textHeight : 0;
  const int rowWidth = width - meterWidth > 0 ? width - meterWidth : 0;
  return {Rect{0, 0, rowWidth, rows / 2}, Rect{0, rows / 2, rowWidth, rows - rows / 2},
          Rect{rowWidth, 0, meterWidth, rows}, Rect{4, rows, width - 8, textHeight}};
}
// The height in `row` of a sample value (1/32767ths) and of a pitch (0–100 % of the row).
inline int ShadowSampleY(const Rect& row, int value) {
  return row.top + row.height / 2 - value * (row.height / 2 - 1) / 32767;
}
inline int ShadowPitchY(const Rect& row, int percent) {
  return row.top + row.height - 2 - percent * (row.height - 4) / 100;
}

class ShadowingView : public Placed {
 public:
  virtual void showShadowing(const ShadowPicture& picture) = 0;
};

}  // namespace vellumo
