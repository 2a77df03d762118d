// The animation board as plain data: its placement, its text objects and their glides. The Qt board
// widget paints it and ticks it; tests advance it tick by tick.
//
// Its cost follows what is in sight, not the lines of the lesson: objects that glide together (a
// line step glides every line alike) share one glide, so a tick moves the glide, not each object;
// and objects are indexed in top order, so a paint or a press finds the ones in its rectangle by
// binary search.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lesson/animation_board.h"

namespace vellumo {

// How much room a caption needs in the template object's font.
class CaptionMeasure {
 public:
  virtual ~CaptionMeasure() = default;
  virtual int CaptionWidth(std::string_view caption) = 0;
  virtual int CaptionHeight(std::string_view caption) = 0;
  // Captions measured from now on are in a font of `pixels`.
  virtual void SetPixelSize(int pixels) = 0;
};

struct BoardNote {
  int id = 0;
  std::string text;
};

struct BoardSpokenPart {
  int id = 0;
  std::size_t from = 0;
  std::size_t to = 0;

  friend bool operator==(const BoardSpokenPart&, const BoardSpokenPart&) = default;
};

struct BoardRangeBar {
  int firstId = 0;
  int lastId = 0;
};

struct BoardObject {
  CaptionText caption;
  Rect rect;
  std::optional<Colour> tint;
  int tintStrength = 0;
  int transparency = 0;
  int glide = 0;  // the shared glide it takes part in, 0 for none
  bool veiled = false;
};

class BoardModel : public AnimationBoard {
 public:
  static constexpr int kTickMs = 10;

  explicit BoardModel(CaptionMeasure& measure) : measure_(measure) {}

  // Called after every change that shows: `area` is the board rectangle (board pixels) to repaint.
  void SetRepaint(std::function<void(const Rect& area)> repaint) { repaint_ = std::move(repaint); }
  // Called instead of a repaint when a tick moved every object by the same `dy` pixels, with
  // `remaining` pixels still to go the same way: what is shown can be scrolled.
  void SetScrolled(std::function<void(int dy, int remaining)> scrolled) {
    scrolled_ = std::move(scrolled);
  }
  // Called after the board's own rectangle or visibility changed.
  void SetPlaced(std::function<void()> placed) { placed_ = std::move(placed); }

  // Moves every running glide one tick along.
  void Tick();
  bool IsGliding() const { return runningGlides_ > 0; }
  // Every object by id, each where it stands now. Brings every object up to date first, which
  // costs as many steps as there are objects: for tests and tools, not for painting.
  const std::unordered_map<int, BoardObject>& Objects() const;
  // The objects that overlap `area`, where they stand now, in drawing order (later ones on top).
  void ForEachObjectIn(const Rect& area,
                       const std::function<void(int id, const BoardObject& object)>& visit) const;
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
  void glideEveryObject(int step, int distance, int dy) override;
  void setTextSize(int pixels) override;
  void setNote(int id, std::string_view note) override;
  void setRangeBar(int firstId, int lastId) override;
  void setSpokenPart(int id, std::size_t from, std::size_t to) override;
  void setObjectVeiled(int id, bool veiled) override;
  void setObjectMarks(int id, std::vector<TextMark> marks) override;
  void setLongLinesFitted(bool fitted) override;
  void keepFootClear(int pixels) override;

  int TextSize() const { return textSize_; }
  bool LongLinesFitted() const { return longLinesFitted_; }
  // Where text may show, in board pixels: the whole board less the foot kept clear.
  Rect TextArea() const;
  const BoardNote& Note() const { return note_; }
  const BoardRangeBar& RangeBar() const { return rangeBar_; }
  const BoardSpokenPart& SpokenPart() const { return spoken_; }
  // Object `id`'s marks; empty for none.
  const std::vector<TextMark>& MarksOf(int id) const;
  // Where object `id` stands now, or nullopt for an id the board does not hold.
  std::optional<Rect> RectOfObject(int id) const;
  // Called after the text size changed, before anything is measured at it.
  void SetTextSized(std::function<void(int pixels)> sized) { textSized_ = std::move(sized); }

 private:
  // A glide that several objects take part in. A member's top is its own top plus `moved`.
  struct SharedGlide {
    int step = 0;       // pixels a tick; 0 covers the whole distance on the first tick
    int remaining = 0;  // pixels still to go
    int direction = 0;  // +1 down, -1 up
    int moved = 0;      // pixels moved so far, signed
    int members = 0;
    bool started = false;  // ticked at least once: no object joins it any more
    Rect reach;            // the members' rectangles as they joined, before `moved`
  };

  BoardObject* Find(int id);
  const BoardObject* Find(int id) const;
  // Calls `visit(id, object)` for every object the board holds, in id order.
  template <typename Visit>
  void ForEachHeld(Visit visit) const;
  int TopOf(const BoardObject& object) const;
  Rect RectOf(const BoardObject& object) const;
  void Repaint(const Rect& area);
  void RepaintAll();
  void LeaveGlide(BoardObject& object);
  void JoinGlide(BoardObject& object, int step, int distance, int direction);
  void InsertInTopOrder(int id, int top);
  void SortByTopIfNeeded() const;
  // Indexes into `topOrder_` of the objects whose tops may lie in [top, bottom).
  std::pair<std::size_t, std::size_t> TopOrderRange(int top, int bottom) const;

  CaptionMeasure& measure_;
  std::function<void(const Rect&)> repaint_;
  std::function<void(int dy, int remaining)> scrolled_;
  std::function<void()> placed_;
  std::function<void(int)> textSized_;
  int textSize_ = 14;
  bool longLinesFitted_ = false;
  int footClear_ = 0;
  BoardNote note_;
  BoardRangeBar rangeBar_;
  BoardSpokenPart spoken_;
  std::unordered_map<int, std::vector<TextMark>> marks_;  // only the few lines that have any
  Rect rect_;
  bool visible_ = true;
  // Objects by id. Ids are handed out in order, so object `id` stands in slot `id - firstId_`; a
  // removed object leaves its slot empty until the board is empty, when the slots start afresh.
  // A lesson's lines are added one after another: a slot is far cheaper than a hash map's node,
  // and the slots already filled stay where they are as more are added.
  mutable std::deque<std::optional<BoardObject>> slots_;
  int firstId_ = 1;
  std::size_t held_ = 0;
  mutable std::unordered_map<int, BoardObject> copies_;  // what `Objects` returns
  int nextId_ = 1;
  mutable std::map<int, SharedGlide> glides_;
  int nextGlide_ = 1;
  int joinableGlide_ = 0;  // the latest glide, while no tick has moved it
  int runningGlides_ = 0;
  mutable std::vector<int> topOrder_;  // ids sorted by top; may hold removed ids
  mutable bool topOrderStale_ = false;
  int tallest_ = 0;  // the greatest height any object had: how far above an area to look
};

}  // namespace vellumo
