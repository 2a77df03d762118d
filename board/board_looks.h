// How the board looks and answers a press, the same in every front end: its colours, where the
// practice marks stand, how much of a caption is drawn, and which object a press at a point
// raises the click for. A front end only draws what it is given here.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "board/board_model.h"
#include "lesson/animation_board.h"

namespace vellumo {

inline constexpr Colour kBoardBackground = Rgb(128, 160, 128);
inline constexpr Colour kOwnTextColour = Rgb(255, 255, 255);
inline constexpr Colour kRangeBarColour = Rgb(0xFF, 0xD2, 0x4A);
inline constexpr Colour kNoteColour = Rgb(0xFF, 0xE6, 0x8A);
inline constexpr Colour kSpokenWordColour = Rgb(0xFF, 0xEC, 0x00);
// A line to be written down, hidden; and a checked line's words written wrong and left out.
inline constexpr Colour kVeilColour = Rgb(0x6A, 0x86, 0x6A);
inline constexpr Colour kWrongWordColour = Rgb(0x7A, 0x00, 0x8C);
inline constexpr Colour kMissingWordColour = Rgb(0x00, 0x34, 0xC8);

// The colour an object's text is drawn in, opaque: its own colour moved toward its tint by the
// tint's strength, then toward the board's plain background by its transparency. See-through text
// over a plain background looks the same, and opaque text needs no blending of each pixel.
Colour ShownTextColour(const BoardObject& object);

// The A–B range's bar at the board's left, beside the lines of the range; nullopt for none.
std::optional<Rect> RangeBarRect(const BoardModel& board);

// The repeat note after its line: its text's top-left and the text; nullopt for none.
struct NotePlace {
  int left = 0;
  int top = 0;
  std::string_view text;
};
std::optional<NotePlace> NotePlacement(const BoardModel& board);

// No screen shows more of one line than this many characters; a longer caption (a lesson text of
// one huge line) is cut, so that measuring and painting it stays quick.
inline constexpr std::size_t kLongestShownCaption = 1000;
inline constexpr std::string_view kCutMark = "…";
// The bytes of `caption` that are drawn: all of it, or the first kLongestShownCaption characters
// of one too long, which are drawn with kCutMark after them.
std::string_view ShownCaptionPart(std::string_view caption);

// Parts of object `id`'s shown caption (`ShownCaptionPart` of its caption) drawn over it in
// colours of their own, in this order: its marks, then the word being spoken. Each comes with the
// text before it, which is drawn in the object's colour, so that a front end knows where it
// starts.
struct ColouredPart {
  std::string_view before;
  std::string_view part;
  Colour colour = 0;
};
std::vector<ColouredPart> ColouredPartsOf(const BoardModel& board, int id,
                                          const BoardObject& object, std::string_view shownCaption);

// A line drawn shrunk by `scale` about the point (x, y): one wider than the board, while long lines
// are fitted, spans the board's width less a margin either side, on its own row. What a press on
// it hits stays as it was.
struct Shrink {
  double scale = 1.0;
  double x = 0.0;
  double y = 0.0;
};
inline constexpr int kFittedLineMargin = 4;
// nullopt for a line drawn at its size.
std::optional<Shrink> ShrinkOf(const BoardModel& board, const BoardObject& object);

// A veiled object's bar, drawn in kVeilColour in place of its text; nullopt for one that shows.
std::optional<Rect> VeilOf(const BoardObject& object);

// A press at (x, y): over a line that shows, the board reports the object event for it and then
// the click event; elsewhere, the board's foot kept clear included, nothing.
void PressBoard(const BoardModel& board, AnimationBoardEvents* events, int x, int y);

}  // namespace vellumo
