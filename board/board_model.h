// The animation board as plain data: its placement, its text objects and their glides. The Qt board
// widget paints it and ticks it; tests advance it tick by tick.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "board/animation_board.h"

namespace vellumo {

// How much room a caption needs in the template object's font.
class CaptionMeasure {
 public:
  virtual ~CaptionMeasure() = default;
  virtual int CaptionWidth(std::string_view caption) = 0;
  virtual int CaptionHeight(std::string_view caption) = 0;
};

struct Glide {
  int step = 0;       // pixels a tick; 0 covers the whole distance on the first tick
  int remaining = 0;  // pixels still to go
  int direction = 0;  // +1 down, -1 up
};

struct BoardObject {
  std::string caption;
  Rect rect;
  std::optional<Colour> tint;
  int tintStrength = 0;
  int transparency = 0;
  std::optional<Glide> glide;
};

class BoardModel : public AnimationBoard {
 public:
  static constexpr int kTickMs = 10;

  explicit BoardModel(CaptionMeasure& measure) : measure_(measure) {}

  // Called after every change that shows: `area` is the board rectangle (board pixels) to repaint.
  void SetRepaint(std::function<void(const Rect& area)> repaint) { repaint_ = std::move(repaint); }
  // Called after the board's own rectangle or visibility changed.
  void SetPlaced(std::function<void()> placed) { placed_ = std::move(placed); }

  // Moves every gliding object one tick along.
  void Tick();
  bool IsGliding() const { return glidingCount_ > 0; }
  // Objects in the order they were added, which is their drawing order (later ones on top).
  const std::map<int, BoardObject>& Objects() const { return objects_; }
  // The topmost object under (x, y) that is not wholly transparent.
  std::optional<int> ObjectAt(int x, int y) const;

  Rect rect() const override { return rect_; }
  void setRect(const Rect& rect) override;
  bool isVisible() const override { return visible_; }
  void setVisible(bool visible) override;

  int measureObjectWidth(const ObjectUnit& unit) override;
  int measureObjectHeight(const ObjectUnit& unit) override;
  int addObject(const ObjectUnit& unit, int left, int top) override;
  void removeObject(int id) override;
  int getObjectTop(int id) override;
  int getObjectWidth(int id) override;
  int getObjectHeight(int id) override;
  void moveObjectTo(int id, int left, int top) override;
  void setObjectTransparency(int id, int percent) override;
  void setObjectTint(int id, std::optional<Colour> colour, int strength) override;
  void glideObject(int id, int step, int distance, int dy) override;

 private:
  BoardObject* Find(int id);
  void Repaint(const Rect& area);
  void SetGlide(BoardObject& object, std::optional<Glide> glide);

  CaptionMeasure& measure_;
  std::function<void(const Rect&)> repaint_;
  std::function<void()> placed_;
  Rect rect_;
  bool visible_ = true;
  std::map<int, BoardObject> objects_;
  int nextId_ = 1;
  int glidingCount_ = 0;
};

}  // namespace vellumo
