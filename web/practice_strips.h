// The practice strips under the board on the page: the timing editor's waveform, which reports
// the pointer, and shadowing's two rows. Each is a canvas the page places as the program says.
#pragma once

#include <functional>

#include "lesson/shadowing_view.h"
#include "lesson/waveform_view.h"
#include "web/strip_drawing.h"

namespace vellumo::web {

// A canvas unit the program places and shows.
class PageStrip {
 public:
  explicit PageStrip(const char* canvas);
  Rect StripRect() const { return rect_; }
  void PlaceStrip(const Rect& rect);
  bool StripShown() const { return visible_; }
  void ShowStrip(bool visible);

 protected:
  // The strip drawn as `drawing` says, at its size.
  void Draw(const StripDrawing& drawing) const;
  virtual void Redraw() = 0;
  virtual ~PageStrip() = default;

 private:
  const char* canvas_;
  Rect rect_;
  bool visible_ = false;
};

class WaveformStrip : public WaveformView, private PageStrip {
 public:
  WaveformStrip() : PageStrip("waveform") {}
  Rect rect() const override { return StripRect(); }
  void setRect(const Rect& rect) override { PlaceStrip(rect); }
  bool isVisible() const override { return StripShown(); }
  void setVisible(bool visible) override { ShowStrip(visible); }
  void showWaveform(const WaveformPicture& picture) override;

  // The pointer pressed, moved while pressed, let go at column `x`.
  enum class Pointer { kPressed, kDragged, kReleased };
  void SetPointed(std::function<void(Pointer, int)> pointed) { pointed_ = std::move(pointed); }
  void Point(Pointer pointer, int x) const {
    if (pointed_) pointed_(pointer, x);
  }

 private:
  void Redraw() override;
  WaveformPicture picture_;
  std::function<void(Pointer, int)> pointed_;
};

class ShadowingStrip : public ShadowingView, private PageStrip {
 public:
  ShadowingStrip() : PageStrip("shadowing") {}
  Rect rect() const override { return StripRect(); }
  void setRect(const Rect& rect) override { PlaceStrip(rect); }
  bool isVisible() const override { return StripShown(); }
  void setVisible(bool visible) override { ShowStrip(visible); }
  void showShadowing(const ShadowPicture& picture) override;

 private:
  void Redraw() override;
  ShadowPicture picture_;
};

}  // namespace vellumo::web
