#include "board/board_model.h"

#include <algorithm>
#include <cstdlib>

namespace vellumo {
namespace {

bool Contains(const Rect& r, int x, int y) {
  return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b) {
  const int left = std::min(a.left, b.left);
  const int top = std::min(a.top, b.top);
  const int right = std::max(a.left + a.width, b.left + b.width);
  const int bottom = std::max(a.top + a.height, b.top + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

BoardObject* BoardModel::Find(int id) {
  const auto found = objects_.find(id);
  return found != objects_.end() ? &found->second : nullptr;
}

void BoardModel::Repaint(const Rect& area) {
  if (repaint_) repaint_(area);
}

void BoardModel::SetGlide(BoardObject& object, std::optional<Glide> glide) {
  glidingCount_ += (glide ? 1 : 0) - (object.glide ? 1 : 0);
  object.glide = glide;
}

void BoardModel::Tick() {
  if (glidingCount_ == 0) return;
  // One repaint of everything that moved, not one per object: a lesson can glide thousands.
  std::optional<Rect> moved;
  for (auto& [id, object] : objects_) {
    if (!object.glide) continue;
    Glide& glide = *object.glide;
    const int move = glide.step > 0 ? std::min(glide.step, glide.remaining) : glide.remaining;
    const Rect before = object.rect;
    object.rect.top += glide.direction * move;
    glide.remaining -= move;
    if (glide.remaining == 0) SetGlide(object, std::nullopt);
    const Rect area = Union(before, object.rect);
    moved = moved ? Union(*moved, area) : area;
  }
  if (moved) Repaint(*moved);
}

std::optional<int> BoardModel::ObjectAt(int x, int y) const {
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    if (it->second.transparency < 100 && Contains(it->second.rect, x, y)) return it->first;
  }
  return std::nullopt;
}

void BoardModel::setRect(const Rect& rect) {
  if (rect == rect_) return;
  rect_ = rect;
  if (placed_) placed_();
}

void BoardModel::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (placed_) placed_();
}

int BoardModel::measureObjectWidth(const ObjectUnit& unit) {
  return measure_.CaptionWidth(unit.caption);
}

int BoardModel::measureObjectHeight(const ObjectUnit& unit) {
  return measure_.CaptionHeight(unit.caption);
}

int BoardModel::addObject(const ObjectUnit& unit, int left, int top) {
  const int id = nextId_++;
  BoardObject& object = objects_[id];
  object.caption = unit.caption;
  object.rect = {left, top, unit.width, unit.height};
  Repaint(object.rect);
  return id;
}

void BoardModel::removeObject(int id) {
  BoardObject* object = Find(id);
  if (object == nullptr) return;
  const Rect area = object->rect;
  SetGlide(*object, std::nullopt);
  objects_.erase(id);
  Repaint(area);
}

int BoardModel::getObjectTop(int id) {
  const BoardObject* object = Find(id);
  return object != nullptr ? object->rect.top : 0;
}

int BoardModel::getObjectWidth(int id) {
  const BoardObject* object = Find(id);
  return object != nullptr ? object->rect.width : 0;
}

int BoardModel::getObjectHeight(int id) {
  const BoardObject* object = Find(id);
  return object != nullptr ? object->rect.height : 0;
}

void BoardModel::moveObjectTo(int id, int left, int top) {
  BoardObject* object = Find(id);
  if (object == nullptr) return;
  const Rect before = object->rect;
  object->rect.left = left;
  object->rect.top = top;
  Repaint(Union(before, object->rect));
}

void BoardModel::setObjectTransparency(int id, int percent) {
  BoardObject* object = Find(id);
  if (object == nullptr) return;
  object->transparency = std::clamp(percent, 0, 100);
  Repaint(object->rect);
}

void BoardModel::setObjectTint(int id, std::optional<Colour> colour, int strength) {
  BoardObject* object = Find(id);
  if (object == nullptr) return;
  object->tint = colour;
  object->tintStrength = std::clamp(strength, 0, 100);
  Repaint(object->rect);
}

void BoardModel::glideObject(int id, int step, int distance, int dy) {
  BoardObject* object = Find(id);
  if (object == nullptr) return;
  // A new glide replaces a running one from where the object stands now.
  if (distance <= 0 || dy == 0) {
    SetGlide(*object, std::nullopt);
    return;
  }
  SetGlide(*object, Glide{std::abs(step), distance, dy < 0 ? -1 : 1});
  Repaint(object->rect);
}

}  // namespace vellumo
