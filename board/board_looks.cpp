/*
 * Turns the state of a BoardModel into values ready to draw (opaque colours, rectangles, slices of
 * a caption, a shrink) and turns a press into events. The functions hold no state: each works from
 * what the model or object says at the time of the call, so its result goes stale once that
 * changes. String views in the results point into the model's note or the caller's caption and
 * must not outlive them. ShownCaptionPart comes before ColouredPartsOf, which slices the caption
 * already cut.
 */
#include "board/board_looks.h"

#include <algorithm>
#include <cmath>

namespace vellumo {
namespace {

constexpr int kRangeBarLeft = 8;
constexpr int kRangeBarWidth = 5;
constexpr int kNoteGap = 8;

// `colour` moved toward the board's plain background by `transparency` percent.
Colour ShownColour(Colour colour, int transparency) {
  // At transparency 50, a red of 255 over the background's 128 gives 128 + 127 * 0.5 = 191.5,
  // rounded to 192.
  const double shown = 1.0 - transparency / 100.0;
  const auto fade = [shown](int background, int own) {
    return static_cast<int>(std::lround(background + (own - background) * shown));
  };
  return Rgb(fade(RedOf(kBoardBackground), RedOf(colour)),
             fade(GreenOf(kBoardBackground), GreenOf(colour)),
             fade(BlueOf(kBoardBackground), BlueOf(colour)));
}

}  // namespace

Colour ShownTextColour(const BoardObject& object) {
  Colour text = kOwnTextColour;
  if (object.tint && object.tintStrength != 0) {
    const double t = object.tintStrength / 100.0;
    // Truncates where ShownColour rounds: at strength 50, a channel going from 255 to 0 gives
    // 127.5 and so 127.
    const auto mix = [t](int own, int tinted) {
      return static_cast<int>(own + (tinted - own) * t);
    };
    text = Rgb(mix(RedOf(kOwnTextColour), RedOf(*object.tint)),
               mix(GreenOf(kOwnTextColour), GreenOf(*object.tint)),
               mix(BlueOf(kOwnTextColour), BlueOf(*object.tint)));
  }
  return ShownColour(text, object.transparency);
}

std::optional<Rect> RangeBarRect(const BoardModel& board) {
  const BoardRangeBar& bar = board.RangeBar();
  const std::optional<Rect> first = board.RectOfObject(bar.firstId);
  const std::optional<Rect> last = board.RectOfObject(bar.lastId);
  if (!first || !last) return std::nullopt;
  const int top = std::min(first->top, last->top);
  const int bottom = std::max(first->top + first->height, last->top + last->height);
  return Rect{kRangeBarLeft, top, kRangeBarWidth, bottom - top};
}

std::optional<NotePlace> NotePlacement(const BoardModel& board) {
  const BoardNote& note = board.Note();
  const std::optional<Rect> line = board.RectOfObject(note.id);
  if (!line || note.text.empty()) return std::nullopt;
  return NotePlace{line->left + line->width + kNoteGap, line->top, note.text};
}

std::string_view ShownCaptionPart(std::string_view caption) {
  // A character is at most four bytes: a caption this short is shown whole.
  if (caption.size() <= kLongestShownCaption) return caption;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < caption.size(); ++at) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character. The cut falls on the first byte of
    // character 1001, so no character is split.
    const bool startsCharacter = (static_cast<unsigned char>(caption[at]) & 0xC0) != 0x80;
    if (startsCharacter && characters++ == kLongestShownCaption) return caption.substr(0, at);
  }
  return caption;
}

std::vector<ColouredPart> ColouredPartsOf(const BoardModel& board, int id,
                                          const BoardObject& object,
                                          std::string_view shownCaption) {
  std::vector<ColouredPart> parts;
  const auto add = [&](std::size_t from, std::size_t to, Colour colour) {
    // Offsets are bytes of the full caption, which may have been cut: with 10 bytes shown, a part
    // 8 to 14 ends at 10 and a part 12 to 14 is dropped.
    if (from >= shownCaption.size() || to <= from) return;
    to = std::min(to, shownCaption.size());
    parts.push_back({shownCaption.substr(0, from), shownCaption.substr(from, to - from),
                     ShownColour(colour, object.transparency)});
  };
  for (const TextMark& mark : board.MarksOf(id)) add(mark.from, mark.to, mark.colour);
  const BoardSpokenPart& spoken = board.SpokenPart();
  if (spoken.id == id && id != 0) add(spoken.from, spoken.to, kSpokenWordColour);
  return parts;
}

std::optional<Shrink> ShrinkOf(const BoardModel& board, const BoardObject& object) {
  const int room = board.rect().width - 2 * kFittedLineMargin;
  if (!board.LongLinesFitted() || object.rect.width <= room || room <= 0) return std::nullopt;
  // The point that stays where it is: the line's left edge goes to the margin, its middle row
  // stays.
  const double scale = static_cast<double>(room) / object.rect.width;
  // The width test above keeps scale below 1, so the divisor is not zero. Board width 408, line
  // left 10 and width 800: scale 0.5, x = (4 - 5) / 0.5 = -2, and the line spans 4 to 404.
  return Shrink{scale, (kFittedLineMargin - object.rect.left * scale) / (1.0 - scale),
                object.rect.top + object.rect.height / 2.0};
}

std::optional<Rect> VeilOf(const BoardObject& object) {
  if (!object.veiled) return std::nullopt;
  // A bar over the middle of the text's height, as wide as the text.
  const int height = std::max(2, object.rect.height * 3 / 5);
  // Text 20 high gets a bar 12 high, starting 4 below its top.
  return Rect{object.rect.left, object.rect.top + (object.rect.height - height) / 2,
              object.rect.width, height};
}

void PressBoard(const BoardModel& board, AnimationBoardEvents* events, int x, int y) {
  const Rect text = board.TextArea();
  if (y >= text.top + text.height) return;  // the foot: buttons stand there, no text shows
  const std::optional<int> id = board.ObjectAt(x, y);
  if (!id || events == nullptr) return;
  // The object event goes first because the click event carries no id.
  events->OnObjectEvent(*id, 0);
  events->OnClickEvent(0);
}

}  // namespace vellumo
