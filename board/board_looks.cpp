#include "board/board_looks.h"

#include <algorithm>
#include <cmath>

namespace vellumo {
namespace {

constexpr int kRangeBarLeft = 8;
constexpr int kRangeBarWidth = 5;
constexpr int kNoteGap = 8;

}  // namespace

Colour ShownTextColour(const BoardObject& object) {
  Colour text = kOwnTextColour;
  if (object.tint && object.tintStrength != 0) {
    const double t = object.tintStrength / 100.0;
    const auto mix = [t](int own, int tinted) {
      return static_cast<int>(own + (tinted - own) * t);
    };
    text = Rgb(mix(RedOf(kOwnTextColour), RedOf(*object.tint)),
               mix(GreenOf(kOwnTextColour), GreenOf(*object.tint)),
               mix(BlueOf(kOwnTextColour), BlueOf(*object.tint)));
  }
  const double shown = 1.0 - object.transparency / 100.0;
  const auto fade = [shown](int background, int own) {
    return static_cast<int>(std::lround(background + (own - background) * shown));
  };
  return Rgb(fade(RedOf(kBoardBackground), RedOf(text)),
             fade(GreenOf(kBoardBackground), GreenOf(text)),
             fade(BlueOf(kBoardBackground), BlueOf(text)));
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
    const bool startsCharacter = (static_cast<unsigned char>(caption[at]) & 0xC0) != 0x80;
    if (startsCharacter && characters++ == kLongestShownCaption) return caption.substr(0, at);
  }
  return caption;
}

std::optional<SpokenWordPlace> SpokenWordOf(const BoardModel& board, int id,
                                            std::string_view shownCaption) {
  const BoardSpokenPart& part = board.SpokenPart();
  if (part.id != id || id == 0 || part.from >= shownCaption.size()) return std::nullopt;
  const std::size_t to = std::min(part.to, shownCaption.size());
  return SpokenWordPlace{shownCaption.substr(0, part.from),
                         shownCaption.substr(part.from, to - part.from)};
}

void PressBoard(const BoardModel& board, AnimationBoardEvents* events, int x, int y) {
  const std::optional<int> id = board.ObjectAt(x, y);
  if (!id || events == nullptr) return;
  events->OnObjectEvent(*id, 0);
  events->OnClickEvent(0);
}

}  // namespace vellumo
