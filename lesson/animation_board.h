// What the program needs of the animation board: text objects that can be added, removed,
// measured, moved, glided, tinted and made transparent, and the board's two events.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"

namespace vellumo {

// A caption's UTF-8 text. Copies share one text instead of copying it: each subtitle line's
// caption stands in the subtitle list and on the board, and a lesson can hold a million lines.
class CaptionText {
 public:
  CaptionText() = default;
  CaptionText(std::string_view text)  // NOLINT(google-explicit-constructor): a caption is its text
      : size_(text.size()) {
    if (size_ == 0) return;
    std::shared_ptr<char[]> bytes(new char[size_]);
    std::memcpy(bytes.get(), text.data(), size_);
    bytes_ = std::move(bytes);
  }
  CaptionText(const std::string& text) : CaptionText(std::string_view(text)) {}  // NOLINT
  CaptionText(const char* text) : CaptionText(std::string_view(text)) {}         // NOLINT
  // The caption `text`, which lies in `block`: it shares the block instead of a block of its own.
  static CaptionText Sharing(const std::shared_ptr<const char[]>& block, std::string_view text) {
    CaptionText caption;
    caption.bytes_ = std::shared_ptr<const char[]>(block, text.data());
    caption.size_ = text.size();
    return caption;
  }
  operator std::string_view() const { return {bytes_.get(), size_}; }
  friend bool operator==(const CaptionText& a, std::string_view b) {
    return std::string_view(a) == b;
  }
  friend std::ostream& operator<<(std::ostream& out, const CaptionText& caption) {
    return out << std::string_view(caption);
  }

 private:
  std::shared_ptr<const char[]> bytes_;
  std::size_t size_ = 0;
};

// A copy of the template object, ready to be measured and placed.
struct ObjectUnit {
  CaptionText caption;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

using Colour = std::uint32_t;  // 0x00BBGGRR
constexpr Colour Rgb(int red, int green, int blue) {
  return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) |
         (static_cast<Colour>(blue) << 16);
}
constexpr int RedOf(Colour colour) {
  return static_cast<int>(colour & 0xFF);
}
constexpr int GreenOf(Colour colour) {
  return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int BlueOf(Colour colour) {
  return static_cast<int>((colour >> 16) & 0xFF);
}

inline constexpr Colour kRed = 255;

// A part of a caption, its bytes [from, to), drawn in a colour of its own.
struct TextMark {
  std::size_t from = 0;
  std::size_t to = 0;
  Colour colour = 0;
  friend bool operator==(const TextMark&, const TextMark&) = default;
};

class AnimationBoard : public Placed {
 public:
  virtual int measureObjectWidth(const ObjectUnit& unit) = 0;
  virtual int measureObjectHeight(const ObjectUnit& unit) = 0;
  // Places a copy of `unit` with its top-left at (left, top) and gives its id.
  virtual int addObject(const ObjectUnit& unit, int left, int top) = 0;
  virtual void removeObject(int id) = 0;
  // Current values; during a glide, the top reached so far. 0 for an id the board does not hold.
  virtual int getObjectTop(int id) = 0;
  virtual int getObjectWidth(int id) = 0;
  virtual int getObjectHeight(int id) = 0;
  virtual void moveObjectTo(int id, int left, int top) = 0;
  virtual void setObjectTransparency(int id, int percent) = 0;  // 0 opaque, 100 invisible
  // Strength 100 draws the object in `colour`, 0 in its own colours.
  virtual void setObjectTint(int id, std::optional<Colour> colour, int strength) = 0;
  // Returns at once; the object then moves `distance` pixels in the direction of `dy`, `step`
  // pixels each 10 ms tick. Several glides run together.
  virtual void glideObject(int id, int step, int distance, int dy) = 0;
  // The same glide for every object on the board, as a line step gives: what glideObject does for
  // each, at a cost that does not grow with the objects.
  virtual void glideEveryObject(int step, int distance, int dy) = 0;

  // What a learner's practice adds. The objects' text size in pixels: the objects on the board
  // take the size their text has at it, and objects measured from now on are measured at it.
  virtual void setTextSize(int pixels) = 0;
  // A short note drawn right of object `id` ("2/3"); one at a time, "" or id 0 for none.
  virtual void setNote(int id, std::string_view note) = 0;
  // A bar at the left of the objects from `firstId` down to `lastId`; 0 for none.
  virtual void setRangeBar(int firstId, int lastId) = 0;
  // The bytes [from, to) of object `id`'s caption drawn in the spoken word's colour (the word being
  // spoken in a word-timed line); one at a time, id 0 for none.
  virtual void setSpokenPart(int id, std::size_t from, std::size_t to) = 0;
  // Object `id`'s text covered by a bar as wide as it (a line to be written down, not read), or
  // shown again.
  virtual void setObjectVeiled(int id, bool veiled) = 0;
  // Parts of object `id`'s caption drawn in colours of their own (a checked line's wrong and
  // missing words); none draws it plain.
  virtual void setObjectMarks(int id, std::vector<TextMark> marks) = 0;
  // An object wider than the board drawn smaller, so that the whole line is seen (true), or at
  // its size and cut at the board's edges (false, as the board starts).
  virtual void setLongLinesFitted(bool fitted) = 0;
  // The board's bottom `pixels` hold no text, because buttons stand there: the lines are cut at
  // that strip's top edge and a press in it hits nothing; 0 for none.
  virtual void keepFootClear(int pixels) = 0;
};

class AnimationBoardEvents {
 public:
  virtual ~AnimationBoardEvents() = default;
  virtual void OnObjectEvent(std::int32_t id, std::int32_t detail) = 0;
  virtual void OnClickEvent(std::int32_t detail) = 0;
};

}  // namespace vellumo
