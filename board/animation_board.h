// What the program needs of the animation board: text objects that can be added, removed,
// measured, moved, glided, tinted and made transparent, and the board's two events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/controls.h"

namespace vellumo {

// A copy of the template object, ready to be measured and placed. The caption is UTF-8.
struct ObjectUnit {
  std::string caption;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

using Colour = std::uint32_t;  // 0x00BBGGRR
inline constexpr Colour kRed = 255;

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
};

class AnimationBoardEvents {
 public:
  virtual ~AnimationBoardEvents() = default;
  virtual void OnObjectEvent(std::int32_t id, std::int32_t detail) = 0;
  virtual void OnClickEvent(std::int32_t detail) = 0;
};

}  // namespace vellumo
