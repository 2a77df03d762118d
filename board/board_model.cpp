/*
 * Keeps the board's text objects in slots found by id and moves them through shared glides. An
 * object stores its own top and its glide stores the offset that all members add to it, so TopOf
 * and RectOf tell where something stands, not rect.top alone. The glide calls put objects into a
 * SharedGlide, Tick advances the running ones and reports one repaint or one scroll, and leaving a
 * glide folds its offset into the object. Lookups by place use an index sorted by top, which is
 * marked stale when a move may change the order and rebuilt at the next lookup.
 */
#include "board/board_model.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vellumo {
namespace {

bool Contains(const Rect& r, int x, int y) {
  return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// Edges are half-open: a rectangle with top 0 and height 20 does not overlap one whose top is 20,
// so lines stacked without a gap stay apart.
bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b) {
  const int left = std::min(a.left, b.left);
  const int top = std::min(a.top, b.top);
  const int right = std::max(a.left + a.width, b.left + b.width);
  const int bottom = std::max(a.top + a.height, b.top + b.height);
  return {left, top, right - left, bottom - top};
}

Rect MovedDown(Rect r, int dy) {
  r.top += dy;
  return r;
}

}  // namespace

const BoardObject* BoardModel::Find(int id) const {
  // With firstId_ at 5 and three slots, ids 5 to 7 are in range and 8 is not. Id 0 is always below
  // firstId_, so the callers that use 0 for "none" get nullptr here without a test of their own.
  if (id < firstId_ || static_cast<std::size_t>(id - firstId_) >= slots_.size()) return nullptr;
  const std::optional<BoardObject>& slot = slots_[static_cast<std::size_t>(id - firstId_)];
  return slot ? &*slot : nullptr;
}

BoardObject* BoardModel::Find(int id) {
  // The cast is sound because this overload runs on a model that is not const, so the slot it
  // finds is not const either.
  return const_cast<BoardObject*>(std::as_const(*this).Find(id));
}

template <typename Visit>
void BoardModel::ForEachHeld(Visit visit) const {
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    // Objects are passed as stored: a gliding one's rect.top does not include its glide's offset.
    if (slots_[slot]) visit(firstId_ + static_cast<int>(slot), *slots_[slot]);
  }
}

int BoardModel::TopOf(const BoardObject& object) const {
  // A nonzero glide must name an entry in glides_, or at() throws. LeaveGlide keeps this true by
  // erasing a glide only when its last member has gone.
  return object.glide == 0 ? object.rect.top : object.rect.top + glides_.at(object.glide).moved;
}

Rect BoardModel::RectOf(const BoardObject& object) const {
  return MovedDown(object.rect, TopOf(object) - object.rect.top);
}

void BoardModel::Repaint(const Rect& area) {
  if (repaint_) repaint_(area);
}

// Writes the offset reached so far into the object's own top before cutting the link, so the
// object does not jump. The last member to leave takes the glide with it, along with its place in
// runningGlides_ and joinableGlide_. While other members remain, reach is not made smaller, so
// later repaints may cover more than they need.
void BoardModel::LeaveGlide(BoardObject& object) {
  if (object.glide == 0) return;
  const auto glide = glides_.find(object.glide);
  object.rect.top += glide->second.moved;
  object.glide = 0;
  if (--glide->second.members > 0) return;
  if (glide->second.remaining > 0) --runningGlides_;
  if (joinableGlide_ == glide->first) joinableGlide_ = 0;
  glides_.erase(glide);
}

void BoardModel::JoinGlide(BoardObject& object, int step, int distance, int direction) {
  // Objects given the same glide before the next tick share it: a line step glides all lines.
  auto joinable = glides_.find(joinableGlide_);
  // Only a glide with the same step, distance and direction can be shared. Callers run LeaveGlide
  // first, so the object is not counted as a member twice. A joinableGlide_ of 0 finds nothing, as
  // glide ids start at 1.
  if (joinable == glides_.end() || joinable->second.started || joinable->second.step != step ||
      joinable->second.remaining != distance || joinable->second.direction != direction) {
    joinableGlide_ = nextGlide_++;
    joinable = glides_
                   .emplace(joinableGlide_,
                            SharedGlide{step, distance, direction, 0, 0, false, object.rect})
                   .first;
    ++runningGlides_;
  }
  SharedGlide& glide = joinable->second;
  ++glide.members;
  glide.reach = Union(glide.reach, object.rect);
  object.glide = joinable->first;  // a fresh glide has not moved: the object's top stays its own
}

void BoardModel::Tick() {
  if (runningGlides_ == 0) return;
  // One repaint of everything that moved, not one per object.
  std::optional<Rect> moved;
  int glidesMoved = 0;
  int allMovedBy = 0;  // when one glide moved every object
  int allRemaining = 0;
  for (auto& [id, glide] : glides_) {
    // A finished glide stays in the map because its members still take their offset from it.
    if (glide.remaining == 0) continue;
    glide.started = true;
    // The last move is cut to what is left: step 4 over a distance of 10 moves 4, 4 and then 2.
    const int move = glide.step > 0 ? std::min(glide.step, glide.remaining) : glide.remaining;
    const Rect before = MovedDown(glide.reach, glide.moved);
    glide.moved += glide.direction * move;
    glide.remaining -= move;
    if (glide.remaining == 0) --runningGlides_;
    ++glidesMoved;
    // Objects outside this glide keep their tops: the top order may change.
    const bool everyObject = static_cast<std::size_t>(glide.members) == held_;
    if (!everyObject) topOrderStale_ = true;
    allMovedBy = everyObject ? glide.direction * move : 0;
    allRemaining = glide.remaining;
    // Covers the members' old and new places together, so the same repaint clears the one and
    // draws the other.
    const Rect area = Union(before, MovedDown(glide.reach, glide.moved));
    moved = moved ? Union(*moved, area) : area;
  }
  joinableGlide_ = 0;
  // Scrolling shifts the whole picture, so it is right only when the single glide that moved holds
  // every object. If any object stood still or moved differently, the area is repainted instead.
  if (glidesMoved == 1 && allMovedBy != 0 && scrolled_) {
    scrolled_(allMovedBy, allRemaining);
  } else if (moved) {
    Repaint(*moved);
  }
}

const std::unordered_map<int, BoardObject>& BoardModel::Objects() const {
  // Fold every glide's progress into its members' own tops; the glides go on from there.
  for (std::optional<BoardObject>& slot : slots_) {
    if (slot && slot->glide != 0) slot->rect.top += glides_.at(slot->glide).moved;
  }
  // Runs after the loop above, which still needs the old offsets. An own top of 100 with moved at
  // -30 becomes 70 with moved at 0: the object stands where it did, and reach shifts by the same
  // amount to match.
  for (auto& [id, glide] : glides_) {
    glide.reach.top += glide.moved;
    glide.moved = 0;
  }
  // Updated in place, so that an object looked up before stays where it was found.
  std::erase_if(copies_, [this](const auto& copy) { return Find(copy.first) == nullptr; });
  ForEachHeld([this](int id, const BoardObject& object) { copies_[id] = object; });
  return copies_;
}

void BoardModel::InsertInTopOrder(int id, int top) {
  // Lines are added from the top down, so the index grows at its end.
  if (!topOrderStale_ && !topOrder_.empty()) {
    const BoardObject* last = Find(topOrder_.back());
    // An equal top does not spoil the order: the new id is the largest so far, and ties are sorted
    // by id.
    if (last == nullptr || TopOf(*last) > top) topOrderStale_ = true;
  }
  topOrder_.push_back(id);
}

void BoardModel::SortByTopIfNeeded() const {
  if (!topOrderStale_) return;
  topOrder_.clear();
  topOrder_.reserve(held_);
  ForEachHeld([this](int id, const BoardObject&) { topOrder_.push_back(id); });
  std::sort(topOrder_.begin(), topOrder_.end(), [this](int a, int b) {
    const int topA = TopOf(*Find(a));
    const int topB = TopOf(*Find(b));
    return topA != topB ? topA < topB : a < b;
  });
  topOrderStale_ = false;
}

// Sorts first because partition_point needs the tops in ascending order. For an area from 200 to
// 300 and tallest_ 20, it takes tops above 180 and below 300: an object at 180 ends at 200 at the
// latest and so cannot reach in. The range may hold objects too short to overlap, which the caller
// must filter out.
std::pair<std::size_t, std::size_t> BoardModel::TopOrderRange(int top, int bottom) const {
  SortByTopIfNeeded();
  const auto topAt = [this](int id) {
    const BoardObject* found = Find(id);
    return found != nullptr ? TopOf(*found) : 0;
  };
  // An object overlaps [top, bottom) only if its top lies in [top - tallest, bottom).
  const auto first = std::partition_point(topOrder_.begin(), topOrder_.end(),
                                          [&](int id) { return topAt(id) <= top - tallest_; });
  const auto last =
      std::partition_point(first, topOrder_.end(), [&](int id) { return topAt(id) < bottom; });
  return {static_cast<std::size_t>(first - topOrder_.begin()),
          static_cast<std::size_t>(last - topOrder_.begin())};
}

void BoardModel::ForEachObjectIn(
    const Rect& area, const std::function<void(int id, const BoardObject& object)>& visit) const {
  const auto [first, last] = TopOrderRange(area.top, area.top + area.height);
  // The index gives top order, but drawing needs id order, so the hits are collected and sorted
  // before any visit. `visit` gets a temporary copy with its glide's offset worked in; it must not
  // keep the reference or remove objects from the board.
  std::vector<int> found;
  for (std::size_t i = first; i < last; ++i) {
    const BoardObject* object = Find(topOrder_[i]);
    if (object != nullptr && Overlap(RectOf(*object), area)) found.push_back(topOrder_[i]);
  }
  std::sort(found.begin(), found.end());  // ids grow in the order objects were added
  for (int id : found) {
    BoardObject shown = *Find(id);
    shown.rect = RectOf(shown);
    visit(id, shown);
  }
}

std::optional<int> BoardModel::ObjectAt(int x, int y) const {
  std::optional<int> topmost;
  // Visits run in drawing order, so the last match to overwrite `topmost` is the one drawn on top.
  // A veiled object still counts.
  ForEachObjectIn({x, y, 1, 1}, [&](int id, const BoardObject& object) {
    if (object.transparency < 100 && Contains(object.rect, x, y)) topmost = id;
  });
  return topmost;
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
  // Ids keep counting when the board empties, so an old id never comes to name a new object. After
  // ids 1 to 3 are removed, the next object is id 4 in slot 0.
  if (held_ == 0) {
    slots_.clear();
    firstId_ = id;
  }
  BoardObject& object = slots_.emplace_back(BoardObject{}).value();
  ++held_;
  object.caption = unit.caption;
  object.rect = {left, top, unit.width, unit.height};
  tallest_ = std::max(tallest_, unit.height);
  InsertInTopOrder(id, top);
  Repaint(object.rect);
  return id;
}

void BoardModel::removeObject(int id) {
  BoardObject* object = Find(id);
  if (object == nullptr) return;
  // Must come before the rectangle is read and the slot is emptied: it brings rect.top up to where
  // the object stands and takes the object out of its glide's member count.
  LeaveGlide(*object);
  if (spoken_.id == id) spoken_ = {};
  marks_.erase(id);
  const Rect area = object->rect;
  slots_[static_cast<std::size_t>(id - firstId_)].reset();
  --held_;
  // The index keeps the id until it is next sorted; an empty board starts a fresh one.
  if (held_ == 0) {
    slots_.clear();
    topOrder_.clear();
    topOrderStale_ = false;
  }
  Repaint(area);
}

int BoardModel::getObjectTop(int id) {
  const BoardObject* object = Find(id);
  return object != nullptr ? TopOf(*object) : 0;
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
  const Rect before = RectOf(*object);
  // A glide under way goes on from the new place.
  object->rect.left = left;
  // Shifts the own top by the difference, leaving the glide's offset alone. Own top 100 with an
  // offset of -30 stands at 70; a move to 90 makes the own top 120, and 120 - 30 is 90.
  object->rect.top += top - before.top;
  if (top != before.top) topOrderStale_ = true;
  if (object->glide != 0) {
    SharedGlide& glide = glides_.at(object->glide);
    // Reach is kept in tops before the offset, so the stored rectangle is added and not RectOf.
    glide.reach = Union(glide.reach, object->rect);
  }
  Repaint(Union(before, RectOf(*object)));
}

void BoardModel::setObjectTransparency(int id, int percent) {
  BoardObject* object = Find(id);
  if (object == nullptr) return;
  object->transparency = std::clamp(percent, 0, 100);
  Repaint(RectOf(*object));
}

void BoardModel::setObjectTint(int id, std::optional<Colour> colour, int strength) {
  BoardObject* object = Find(id);
  if (object == nullptr) return;
  object->tint = colour;
  object->tintStrength = std::clamp(strength, 0, 100);
  Repaint(RectOf(*object));
}

void BoardModel::glideEveryObject(int step, int distance, int dy) {
  if (held_ == 0) return;
  // held_ is above 0 here, so a filled slot is always found. Its glide holds every object exactly
  // when the member count equals held_.
  const auto first = std::find_if(slots_.begin(), slots_.end(),
                                  [](const std::optional<BoardObject>& slot) { return slot; });
  const auto shared = glides_.find((*first)->glide);
  if (shared == glides_.end() || static_cast<std::size_t>(shared->second.members) != held_) {
    // Objects in glides of their own (the first step after loading): each leaves its glide and
    // all join one, which the next steps then take over whole.
    std::optional<Rect> moved;
    for (std::optional<BoardObject>& object : slots_) {
      if (!object) continue;
      LeaveGlide(*object);
      // Without a distance or direction the objects only leave their glides, and so stop where
      // they stand.
      if (distance > 0 && dy != 0) JoinGlide(*object, std::abs(step), distance, dy < 0 ? -1 : 1);
      moved = moved ? Union(*moved, object->rect) : object->rect;
    }
    if (moved) Repaint(*moved);
    return;
  }
  // Every object is in one glide: it goes on from where they stand, with the new distance.
  SharedGlide& glide = shared->second;
  // The glide is taken out of the count before its distance changes and put back only if it will
  // move, so runningGlides_ stays the number of glides with distance left.
  if (glide.remaining > 0) --runningGlides_;
  const bool moves = distance > 0 && dy != 0;
  glide.step = std::abs(step);
  glide.remaining = moves ? distance : 0;
  glide.direction = dy < 0 ? -1 : 1;
  glide.started = false;
  if (moves) ++runningGlides_;
  joinableGlide_ = moves ? shared->first : 0;
  Repaint(MovedDown(glide.reach, glide.moved));
}

void BoardModel::glideObject(int id, int step, int distance, int dy) {
  BoardObject* object = Find(id);
  if (object == nullptr) return;
  // A new glide replaces a running one from where the object stands now.
  LeaveGlide(*object);
  // Having left its glide, the object stays put: a distance of 0 or less, or a dy of 0, is a way
  // to stop it.
  if (distance <= 0 || dy == 0) return;
  JoinGlide(*object, std::abs(step), distance, dy < 0 ? -1 : 1);
  Repaint(object->rect);
}

}  // namespace vellumo

namespace vellumo {

void BoardModel::RepaintAll() {
  // Repaint areas are in board pixels, so the board's own left and top play no part.
  Repaint(Rect{0, 0, rect_.width, rect_.height});
}

void BoardModel::setTextSize(int pixels) {
  if (pixels == textSize_) return;
  textSize_ = pixels;
  if (textSized_) textSized_(pixels);
  // Has to precede the measuring below, which would otherwise use the old font size. Only widths
  // and heights are renewed; tops stay, so the lines are not spaced anew here.
  measure_.SetPixelSize(pixels);
  // The objects' text is drawn at the new size, so each takes the room it needs at it.
  for (std::optional<BoardObject>& object : slots_) {
    if (!object) continue;
    object->rect.width = measure_.CaptionWidth(object->caption);
    object->rect.height = measure_.CaptionHeight(object->caption);
    tallest_ = std::max(tallest_, object->rect.height);
  }
  RepaintAll();
}

void BoardModel::setNote(int id, std::string_view note) {
  // No note is the same whichever object it would have stood by: nothing to draw again.
  const int shownBy = note.empty() ? 0 : id;
  if (note_.id == shownBy && note_.text == note) return;
  note_ = BoardNote{shownBy, std::string(note)};
  // The note is drawn to the right of its line, outside that line's rectangle, so repainting the
  // line alone would miss it.
  RepaintAll();
}

void BoardModel::setSpokenPart(int id, std::size_t from, std::size_t to) {
  // Id 0 and an empty range such as 5 to 5 both become the default part, so every form of "no
  // word" compares equal.
  const BoardSpokenPart part =
      id == 0 || to <= from ? BoardSpokenPart{} : BoardSpokenPart{id, from, to};
  if (part == spoken_) return;
  // Only the lines the word was and is in are drawn again.
  for (const int changed : {spoken_.id, part.id}) {
    if (const std::optional<Rect> line = RectOfObject(changed)) Repaint(*line);
  }
  spoken_ = part;
}

void BoardModel::setLongLinesFitted(bool fitted) {
  if (fitted == longLinesFitted_) return;
  longLinesFitted_ = fitted;
  RepaintAll();
}

void BoardModel::keepFootClear(int pixels) {
  pixels = std::max(0, pixels);
  if (pixels == footClear_) return;
  footClear_ = pixels;
  RepaintAll();
}

Rect BoardModel::TextArea() const {
  // A foot taller than the board leaves a text area of height 0, not a negative one.
  return {0, 0, rect_.width, std::max(0, rect_.height - footClear_)};
}

void BoardModel::setObjectVeiled(int id, bool veiled) {
  BoardObject* object = Find(id);
  if (object == nullptr || object->veiled == veiled) return;
  object->veiled = veiled;
  Repaint(RectOf(*object));
}

void BoardModel::setObjectMarks(int id, std::vector<TextMark> marks) {
  const BoardObject* object = Find(id);
  if (object == nullptr || MarksOf(id) == marks) return;
  if (marks.empty()) {
    // No empty list is stored, so an object without marks has no entry and MarksOf answers with
    // its shared empty list.
    marks_.erase(id);
  } else {
    marks_[id] = std::move(marks);
  }
  Repaint(RectOf(*object));
}

const std::vector<TextMark>& BoardModel::MarksOf(int id) const {
  // Static, so that the reference returned for an object without marks stays valid after the call.
  static const std::vector<TextMark> kNone;
  const auto found = marks_.find(id);
  return found == marks_.end() ? kNone : found->second;
}

void BoardModel::setRangeBar(int firstId, int lastId) {
  // Half a range counts as none: a 0 at either end clears both.
  const BoardRangeBar bar =
      firstId == 0 || lastId == 0 ? BoardRangeBar{} : BoardRangeBar{firstId, lastId};
  if (rangeBar_.firstId == bar.firstId && rangeBar_.lastId == bar.lastId) return;
  rangeBar_ = bar;
  RepaintAll();
}

std::optional<Rect> BoardModel::RectOfObject(int id) const {
  const BoardObject* found = Find(id);
  if (found == nullptr) return std::nullopt;
  return RectOf(*found);
}

}  // namespace vellumo
